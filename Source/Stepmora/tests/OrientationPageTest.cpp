// The chart sheet's Orientation page, offscreen, over the chart style of a designed chart:
// the radios a stored orientation and peer alignment check; the alignment group of the other
// direction greyed; a change handed to the sheet's sink with only the orientation and
// alignment, the other direction's alignment kept; going to another direction and back
// leaves nothing to apply; the page forces the entire chart while it is shown; the sheet has
// no Selection scope and applies to the shown sub-chart by default.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XProped.h"
#include "DesignedSheetChart.h"
#include "Stepmora/Pages/AdvancedChartProp.h"
#include "Stepmora/Pages/XOrientationPg.h"
#include "Stepmora/Sheets/ChartSheetEntries.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/XChartPropSheet.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::OrientationPageTest {

using zt::test::RecordingPrompter;

/// The sink of the chart sheet: the scope and the chart style of each hand-over.
class CStyleSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        scopes.push_back(list->GetFlags() & 0x0f);
        auto *style = dynamic_cast<CChartStyle *>(list->Find(xpChartStyle));
        styles.push_back(style ? std::optional<CChartStyle>(*style) : std::nullopt);
        return true;
    }
    std::vector<int> scopes;
    std::vector<std::optional<CChartStyle>> styles;
};

class OrientationPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        CXChartPropSheet::SetLastActivePage(-1);
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
    }
    /// The designed chart's style, with its orientation and alignment set to the given.
    void Stored(std::int32_t orientation, std::int32_t alignment)
    {
        ASSERT_FALSE(chart.generator->Charts().empty());
        auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(chart.generator->Charts().front()));
        ASSERT_NE(proped, nullptr);
        XPropAuto<CChartStyleProp> style(0x74FC);
        ASSERT_TRUE(proped->GetProp(true, &style));
        style.m_orientation = orientation;
        style.m_boxAlignment = alignment;
        list.StoreDuplicateOf(&style);
        // The sheet's other pages, over a designed box's fill and shadow.
        auto *box = dynamic_cast<XProped *>(static_cast<XObj *>(chart.generator->Boxes().front()));
        ASSERT_NE(box, nullptr);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        ASSERT_TRUE(box->GetProp(true, &look) && box->GetProp(true, &shadow));
        list.StoreDuplicateOf(&look);
        list.StoreDuplicateOf(&shadow);
    }
    void Run(const std::function<void(CXChartPropSheet &, CXOrientationPg &)> &drive)
    {
        bool seen = false;
        prompter.OnModal([&](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXChartPropSheet *>(&dialog);
            auto *page = sheet ? dynamic_cast<CXOrientationPg *>(sheet->ActiveFormatPage())
                               : nullptr;
            ASSERT_NE(page, nullptr) << "the sheet opens at the Orientation page";
            seen = true;
            drive(*sheet, *page);
            if (sheet->isVisible())
                sheet->reject();
        });
        nmFormatSheets::DoXChartPropSheetModal(&list, nullptr, CXOrientationPg::kPgType, 0,
                                               nullptr);
        EXPECT_TRUE(seen);
    }
    static void Click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }
    static void Ok(CXChartPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    CStyleSink sink;
    CStdPropList list{&sink};
};

TEST_F(OrientationPage, TheStoredValuesCheckTheirRadiosAndAChangeKeepsTheOtherDirectionsAlignment)
{
    struct SCase
    {
        const char *what;
        std::int32_t orientation, alignment;
        int checkedOrientation, checkedAlignment; ///< control ids
        int clicked;                              ///< control id; 0: none
        std::int32_t appliedOrientation, appliedAlignment;
    };
    const SCase cases[] = {
        {"left to right, centre and top: Align Right", 1, 0x9, 4508, 4503, 4515, 1, 0xD},
        {"top to bottom, middle: Align Bottom", 0, 0x6, 4509, 4502, 4512, 0, 0x7},
        {"bottom to top: Right to left, left", 3, 0x5, 4510, 4513, 4511, 2, 0x5},
        {"a value outside the tables shows the first radios", 7, 0, 4509, 4513, 4510, 3, 0x1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        sink.scopes.clear();
        sink.styles.clear();
        Stored(c.orientation, c.alignment);
        Run([&](CXChartPropSheet &sheet, CXOrientationPg &page) {
            EXPECT_TRUE(page.Radio(c.checkedOrientation)->isChecked());
            EXPECT_TRUE(page.Radio(c.checkedAlignment)->isChecked());
            // The direction shown decides which alignments can be chosen.
            const bool vertical = c.checkedOrientation == 4509 || c.checkedOrientation == 4510;
            EXPECT_EQ(page.Radio(4513)->isEnabled(), vertical);
            EXPECT_EQ(page.Radio(4514)->isEnabled(), !vertical);
            Click(page.Radio(c.clicked));
            EXPECT_TRUE(page.isDirty());
            Ok(sheet);
        });
        ASSERT_EQ(sink.styles.size(), 1u);
        ASSERT_TRUE(sink.styles.front().has_value());
        const CChartStyle &applied = *sink.styles.front();
        EXPECT_EQ(applied.m_members, CXOrientationPg::kMembers);
        EXPECT_EQ(applied.m_orientation, c.appliedOrientation);
        EXPECT_EQ(applied.m_boxAlignment, c.appliedAlignment);
        EXPECT_EQ(sink.scopes.front(), CXNewPropSheet::amEverySubChart)
            << "the orientation goes to the entire chart";
    }
}

TEST_F(OrientationPage, ToAnotherDirectionAndBackLeavesNothingToApply)
{
    Stored(0, 0x1);
    Run([&](CXChartPropSheet &sheet, CXOrientationPg &page) {
        Click(page.Radio(4508));
        EXPECT_TRUE(page.isDirty());
        Click(page.Radio(4509));
        EXPECT_FALSE(page.isDirty());
        Ok(sheet);
    });
    EXPECT_TRUE(sink.styles.empty()) << "nothing handed over";
}

TEST_F(OrientationPage, TheSheetOffersNoSelectionAndThePageForcesTheEntireChart)
{
    Stored(0, 0x1);
    Run([&](CXChartPropSheet &sheet, CXOrientationPg &) {
        CPropBottomPanel *panel = sheet.BottomPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->ControlAt(CPropBottomPanel::ctlSelection)->isVisible());
        EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amEverySubChart);
        EXPECT_FALSE(panel->ControlAt(CPropBottomPanel::ctlActiveSubChart)->isEnabled());
        sheet.SetActivePage(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet.AppliedScope(), CXNewPropSheet::amShownSubChart)
            << "another page: the shown sub-chart, as chosen";
        EXPECT_TRUE(panel->ControlAt(CPropBottomPanel::ctlActiveSubChart)->isEnabled());
    });
}

TEST_F(OrientationPage, TheAdvancedPageSendsOnlyTheSwitchesTouchedAndUniformSizingOffTakesTheMaxWidth)
{
    Stored(0, 0x1);
    auto *style = dynamic_cast<CChartStyle *>(list.Find(xpChartStyle));
    ASSERT_NE(style, nullptr);
    style->m_members |= CChartStyle::mCollapseBranches | CChartStyle::mUniformSize;
    style->m_uniformBoxSize = 1;
    style->m_uniformMaxWidthOn = 1;
    style->m_uniformMaxWidth = 1.0;
    bool seen = false;
    const auto drive = [&](CXChartPropSheet *sheet) {
        ASSERT_NE(sheet, nullptr);
        auto *page = dynamic_cast<CAdvancedChartProp *>(sheet->ActiveFormatPage());
        ASSERT_NE(page, nullptr) << "the sheet opens at the Advanced page";
        seen = true;
        auto *maxWidth = qobject_cast<QAbstractButton *>(page->Control(CAdvancedChartProp::idMaxWidth));
        auto *width = page->Control(CAdvancedChartProp::idWidth);
        ASSERT_TRUE(maxWidth && width);
        EXPECT_TRUE(maxWidth->isChecked());
        EXPECT_TRUE(width->isEnabled());
        // Max width off and on: the stored width stays; uniform sizing off takes it away.
        Click(maxWidth);
        Click(maxWidth);
        Click(qobject_cast<QAbstractButton *>(page->Control(CAdvancedChartProp::idUniform)));
        EXPECT_FALSE(maxWidth->isChecked());
        EXPECT_FALSE(maxWidth->isEnabled());
        Ok(*sheet);
    };
    prompter.OnModal([&](QDialog &dialog) {
        drive(dynamic_cast<CXChartPropSheet *>(&dialog));
        if (dialog.isVisible())
            dialog.reject();
    });
    nmFormatSheets::DoXChartPropSheetModal(&list, nullptr, CAdvancedChartProp::kPgType, 0,
                                           nullptr);
    ASSERT_TRUE(seen);
    ASSERT_EQ(sink.styles.size(), 1u);
    ASSERT_TRUE(sink.styles.front().has_value());
    const CChartStyle &applied = *sink.styles.front();
    EXPECT_EQ(applied.m_members, CChartStyle::mUniformSize) << "only what was touched";
    EXPECT_EQ(applied.m_uniformBoxSize, 0);
    EXPECT_EQ(applied.m_uniformMaxWidthOn, 0);
    EXPECT_DOUBLE_EQ(applied.m_uniformMaxWidth, 1.0) << "the width kept";
    EXPECT_EQ(sink.scopes.front(), CXNewPropSheet::amEverySubChart);
}

} // namespace kvx::test::OrientationPageTest
