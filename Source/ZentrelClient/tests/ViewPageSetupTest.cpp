// The chart window's page setup: the orientation changed in the Page Setup dialog and OK
// stores the settings in the chart's main sub-chart as one step "Change page setup", which
// one Undo takes back; Cancel stores nothing. With "Entire project" the settings go into every
// chart of the project but a chart deleted before (Delete Chart), which keeps its own for Undo.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Panovex/PageSetup/PageSetupPage.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::ViewPageSetupTest {

class ViewPageSetup : public CDesignedViewTest<20>
{
protected:
    /// The main sub-chart of `chart`; null for none.
    static XPtr<XChSubChart> MainOf(XChart *chart)
    {
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main))
            return {};
        return main;
    }
    /// Whether the chart's main sub-chart stores a landscape page.
    bool StoredLandscape() const { return StoredLandscape(MainOf(view->GetXChart()).Get()); }
    /// Whether `main` stores a landscape page (read as held, a deleted chart's too).
    static bool StoredLandscape(XChSubChart *main)
    {
        if (!main)
            return false;
        XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
        CSubChart::Of(main)->GetSubChartStyle(style);
        CPageSettings settings;
        settings.ReadFromSubChartStyle(style);
        return settings.m_landscape;
    }
    /// The page setup with the other orientation chosen, left by `button` (1 OK, 2 Cancel),
    /// with `entireProject` for every chart of the project.
    void RunPageSetup(unsigned button, bool entireProject = false)
    {
        const bool landscape = !StoredLandscape();
        prompter.OnModal([&](QDialog &shown) {
            auto &dialog = dynamic_cast<CPageSetupDlg &>(shown);
            (landscape ? dialog.PageTab()->LandscapeRadio() : dialog.PageTab()->PortraitRadio())
                ->click();
            if (entireProject)
                dialog.EntireProjectRadio()->click();
            dialog.Button(button)->click();
        });
        view->DoFilePageSetup(true);
        QApplication::processEvents();
    }
    zt::test::RecordingPrompter prompter;
};

TEST_F(ViewPageSetup, OkStoresTheSettingsAsOneStepAndCancelStoresNothing)
{
    const bool before = StoredLandscape();
    const long steps = org.UndoCount();
    RunPageSetup(2);
    EXPECT_EQ(StoredLandscape(), before);
    EXPECT_EQ(org.UndoCount(), steps);
    RunPageSetup(1);
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(StoredLandscape(), !before);
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project),
              viewTemplateString(nmViewTemplateText::kPageSetupStep));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(StoredLandscape(), before);
}

TEST_F(ViewPageSetup, EntireProjectLeavesADeletedChartAsItWas)
{
    ASSERT_GE(org.generator->Charts().size(), 2u);
    XChart *shown = view->GetXChart();
    XChart *other = nullptr;
    for (CDataUnknown *each : org.generator->Charts()) {
        if (auto *chart = dynamic_cast<XChart *>(each); chart && chart != shown)
            other = chart;
    }
    ASSERT_NE(other, nullptr);
    // Held from the start, so that the deleted chart's settings can be read too.
    const XPtr<XChSubChart> otherMain = MainOf(other);
    ASSERT_TRUE(otherMain);
    struct Row
    {
        const char *what;
        bool deleteOther;
        bool otherTakesThem;
    };
    const Row rows[] = {
        {"the other chart deleted", true, false},
        {"the other chart live", false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const long steps = org.UndoCount();
        const bool otherAtStart = StoredLandscape(otherMain.Get());
        if (row.deleteOther) {
            ASSERT_TRUE(org.Model().DeleteChart(other, nullptr, false));
        }
        const bool before = StoredLandscape();
        const bool otherBefore = StoredLandscape(otherMain.Get());
        RunPageSetup(1, true);
        EXPECT_EQ(StoredLandscape(), !before);
        EXPECT_EQ(StoredLandscape(otherMain.Get()), row.otherTakesThem ? !before : otherBefore);
        ASSERT_TRUE(org.Model().Undo()) << "the page setup, one step";
        EXPECT_EQ(StoredLandscape(), before);
        EXPECT_EQ(StoredLandscape(otherMain.Get()), otherBefore);
        if (row.deleteOther) {
            ASSERT_TRUE(org.Model().Undo()) << "the deletion";
            EXPECT_EQ(StoredLandscape(otherMain.Get()), otherAtStart) << "the chart back as it was";
        }
        EXPECT_EQ(org.UndoCount(), steps);
    }
}

} // namespace kvx::test::ViewPageSetupTest
