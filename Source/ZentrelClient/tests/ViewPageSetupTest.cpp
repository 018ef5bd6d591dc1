// The chart window's page setup: the orientation changed in the Page Setup dialog and OK
// stores the settings in the chart's main sub-chart as one step "Change page setup", which
// one Undo takes back; Cancel stores nothing.

#include "ChartOpsTestSupport.h"
#include "DesignedViewFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/PageSetup/PageSetupDlg.h"
#include "Panovex/PageSetup/PageSetupPage.h"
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
    /// Whether the chart's main sub-chart stores a landscape page.
    bool StoredLandscape() const
    {
        XPtr<XChSubChart> main;
        if (!view->GetXChart() || !view->GetXChart()->GetChartSubChart(&main))
            return false;
        XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
        CSubChart::Of(main.Get())->GetSubChartStyle(style);
        CPageSettings settings;
        settings.ReadFromSubChartStyle(style);
        return settings.m_landscape;
    }
    /// The page setup with the other orientation chosen, left by `button` (1 OK, 2 Cancel).
    void RunPageSetup(unsigned button)
    {
        const bool landscape = !StoredLandscape();
        prompter.OnModal([&](QDialog &shown) {
            auto &dialog = dynamic_cast<CPageSetupDlg &>(shown);
            (landscape ? dialog.PageTab()->LandscapeRadio() : dialog.PageTab()->PortraitRadio())
                ->click();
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

} // namespace kvx::test::ViewPageSetupTest
