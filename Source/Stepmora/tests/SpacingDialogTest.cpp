// The spacing dialog as a user meets it, offscreen, over the branch spacing of a designed
// chart's boxes (the generator's designed form) gathered as the catalogue gathers a
// selection's: the distances it shows (inches, or millimetres in a metric region), what typing,
// the arrows and "Restore Defaults" give the list's sink on OK, the scope it is applied with,
// an empty edit that leaves its distance alone, and Cancel or OK without a change that apply
// nothing.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "DesignedSheetChart.h"
#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Dialogs/DialogBasedEntries.h"
#include "Stepmora/Dialogs/SpacePg.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kvx::test::SpacingDialogTest {

using zt::test::RecordingPrompter;

/// The sink of the edited list: the spacing and the scope of each apply.
class CSpacingSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        ++applies;
        scope = list->GetFlags() & 0x0f;
        auto *spacing = dynamic_cast<CSpacingStyle *>(list->Find(xpSpacingStyle));
        last = spacing ? std::optional<CSpacingStyle>(*spacing) : std::nullopt;
        return true;
    }
    int applies = 0;
    int scope = -1;
    std::optional<CSpacingStyle> last;
};

class SpacingDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zt::platform::setUserDefaultLCID(kInchesRegion);
        ASSERT_TRUE(chart.Build());
        // The first two designed boxes' spacing, merged as the catalogue merges a selection's.
        for (std::size_t i = 0; i < 2; ++i) {
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(generator->Boxes()[i]));
            ASSERT_NE(proped, nullptr);
            XPropAuto<CSpacingStyleProp> look(CSpacingStyle::AllMembers);
            ASSERT_TRUE(proped->GetProp(true, &look));
            look.SetApplicableMembers(CSpacingStyle::AllMembers);
            XPtr<XProperty> copy;
            ASSERT_TRUE(look.Duplicate(&copy) && copy);
            list.AddProperty(copy.Get());
        }
        auto *gathered = dynamic_cast<CSpacingStyle *>(list.Find(xpSpacingStyle));
        ASSERT_NE(gathered, nullptr);
        shared = *gathered;
        ASSERT_NE(shared.m_members & CSpacingStyle::mTop, 0) << "the designed boxes share a spacing";
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
        zt::platform::setUserDefaultLCID(0);
    }
    /// The dialog over the list, worked by `drive`, which ends it (or it is cancelled); the
    /// entry point's answer.
    int Run(const std::function<void(CSpacePg &)> &drive)
    {
        prompter.OnModal([&drive](QDialog &dialog) {
            auto *page = dynamic_cast<CSpacePg *>(&dialog);
            ASSERT_NE(page, nullptr);
            drive(*page);
            if (page->isVisible())
                page->reject();
        });
        return nmFormatSheets::DoXDialogBasedProperty(&list, xpSpacingStyle, nullptr, 0, nullptr);
    }
    static void Type(CDblEd *edit, const QString &text)
    {
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static QPushButton *Ok(CSpacePg &page)
    {
        for (QPushButton *button : page.findChildren<QPushButton *>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
                return button;
        return nullptr;
    }
    static void Click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    }
    template <class Widget> static Widget *Control(CSpacePg &page, unsigned id)
    {
        return page.findChild<Widget *>(QString::number(id));
    }

    static constexpr zt::platform::LCID kInchesRegion = 1033;
    static constexpr zt::platform::LCID kMetricRegion = 1031;
    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    XPtr<CProject> &project = chart.project;
    std::unique_ptr<COrgGenerator> &generator = chart.generator;
    CSpacingSink sink;
    CStdPropList list{&sink};
    CSpacingStyle shared{0};
};

TEST_F(SpacingDialog, ItShowsTheSharedDistancesAndWithoutAChartWindowOpensOnTheEntireChart)
{
    bool seen = false;
    EXPECT_EQ(Run([&](CSpacePg &page) {
                  seen = true;
                  EXPECT_EQ(page.windowTitle(), QStringLiteral("Spacing (in inches)"));
                  EXPECT_TRUE(page.ShowsInches());
                  EXPECT_NEAR(page.Edit(0)->GetValue(), shared.m_top, 1e-4) << "to four decimals";
                  EXPECT_NEAR(page.Edit(3)->GetValue(), shared.m_vertical, 1e-4);
                  // No chart window: nothing is selected.
                  auto *entire = Control<QRadioButton>(page, CSpacePg::kEntireChartId);
                  auto *selection = Control<QRadioButton>(page, CSpacePg::kSelectionId);
                  ASSERT_TRUE(entire && selection);
                  EXPECT_TRUE(entire->isChecked());
                  EXPECT_FALSE(selection->isEnabled());
                  EXPECT_TRUE(page.Edit(4)->isEnabled()) << "the group spacing, for the chart";
                  EXPECT_EQ(page.GetHelpID(), CDialogBasedProp::kAltHelpId);
              }),
              2);
    EXPECT_TRUE(seen);
    EXPECT_EQ(sink.applies, 0) << "Cancel applies nothing";
}

TEST_F(SpacingDialog, WhatIsTypedReachesTheSinkOnOkWithTheScopeChosen)
{
    struct Row
    {
        const char *name;
        unsigned scope; // the radio clicked, 0: none
        int expectedScope;
        bool groupKept;
    };
    const Row rows[] = {
        {"entire chart", 0, CDialogBasedProp::amEntireChart, true},
        {"active sub-chart", CSpacePg::kActiveSubChartId, CDialogBasedProp::amActiveSubChart, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sink = CSpacingSink{};
        EXPECT_EQ(Run([&](CSpacePg &page) {
                      if (row.scope)
                          Click(Control<QRadioButton>(page, row.scope));
                      Type(page.Edit(0), QStringLiteral("0.5"));
                      Type(page.Edit(4), QStringLiteral("0.25"));
                      Click(Ok(page));
                  }),
                  1);
        ASSERT_EQ(sink.applies, 1);
        EXPECT_EQ(sink.scope, row.expectedScope);
        ASSERT_TRUE(sink.last);
        EXPECT_NE(sink.last->m_members & CSpacingStyle::mTop, 0);
        EXPECT_NEAR(sink.last->m_top, 0.5, 1e-9);
        EXPECT_NEAR(sink.last->m_vertical, shared.m_vertical, 1e-9) << "untouched, as it was";
        EXPECT_EQ((sink.last->m_members & CSpacingStyle::mGroupDistance) != 0, row.groupKept);
        if (row.groupKept) {
            EXPECT_NEAR(sink.last->m_groupDistance, 0.25, 1e-9);
        }
    }
}

TEST_F(SpacingDialog, AnEmptyEditLeavesItsDistanceAloneAndOkWithoutAChangeAppliesNothing)
{
    EXPECT_EQ(Run([&](CSpacePg &page) { Click(Ok(page)); }), 1);
    EXPECT_EQ(sink.applies, 0) << "nothing changed, nothing applied";

    EXPECT_EQ(Run([&](CSpacePg &page) {
                  Type(page.Edit(1), QString());
                  Type(page.Edit(2), QStringLiteral("0.3"));
                  Click(Ok(page));
              }),
              1);
    ASSERT_EQ(sink.applies, 1);
    ASSERT_TRUE(sink.last);
    EXPECT_EQ(sink.last->m_members & CSpacingStyle::mBottom, 0) << "the emptied edit";
    EXPECT_NE(sink.last->m_members & CSpacingStyle::mHorizontal, 0);
    EXPECT_NEAR(sink.last->m_horizontal, 0.3, 1e-9);
}

TEST_F(SpacingDialog, TheArrowsStepByFiveHundredthsAndNeverGoBelowZero)
{
    EXPECT_EQ(Run([&](CSpacePg &page) {
                  Type(page.Edit(3), QStringLiteral("0.02"));
                  Click(page.Spin(3)->DownButton());
                  EXPECT_NEAR(page.Edit(3)->GetValue(), 0.0, 1e-9) << "not below 0";
                  Click(page.Spin(3)->UpButton());
                  Click(page.Spin(3)->UpButton());
                  EXPECT_NEAR(page.Edit(3)->GetValue(), 0.1, 1e-9);
                  Click(Ok(page));
              }),
              1);
    ASSERT_TRUE(sink.last);
    EXPECT_NEAR(sink.last->m_vertical, 0.1, 1e-9);
}

TEST_F(SpacingDialog, RestoreDefaultsGivesTheStandardDistances)
{
    EXPECT_EQ(Run([&](CSpacePg &page) {
                  Type(page.Edit(0), QStringLiteral("1"));
                  Click(Control<QPushButton>(page, CSpacePg::kRestoreDefaultsId));
                  Click(Ok(page));
              }),
              1);
    ASSERT_TRUE(sink.last);
    const double expected[] = {11.0 / 72, 11.0 / 72, 11.0 / 72, 7.0 / 72, 11.0 / 72};
    const double got[] = {sink.last->m_top, sink.last->m_bottom, sink.last->m_horizontal,
                          sink.last->m_vertical, sink.last->m_groupDistance};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
    EXPECT_EQ(sink.last->m_members, CSpacingStyle::AllMembers);
}

TEST_F(SpacingDialog, InAMetricRegionItShowsAndReadsMillimetres)
{
    zt::platform::setUserDefaultLCID(kMetricRegion);
    EXPECT_EQ(Run([&](CSpacePg &page) {
                  EXPECT_EQ(page.windowTitle(), QStringLiteral("Spacing (in mm)"));
                  EXPECT_FALSE(page.ShowsInches());
                  EXPECT_NEAR(page.Edit(0)->GetValue(), shared.m_top * 25.4, 1e-4) << "about 3.88";
                  Type(page.Edit(0), QStringLiteral("12,7"));
                  Click(Ok(page));
              }),
              1);
    ASSERT_TRUE(sink.last);
    EXPECT_NEAR(sink.last->m_top, 0.5, 1e-9) << "kept in inches";
}

TEST_F(SpacingDialog, AListWithoutASpacingShowsNothing)
{
    CStdPropList empty{&sink};
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    const int runs = prompter.ModalRuns();
    EXPECT_EQ(nmFormatSheets::DoXDialogBasedProperty(&empty, xpSpacingStyle, nullptr, 0, nullptr), 2);
    EXPECT_EQ(nmFormatSheets::DoXDialogBasedProperty(&list, xpBoxStyle, nullptr, 0, nullptr), 2);
    EXPECT_EQ(prompter.ModalRuns(), runs);
}

} // namespace kvx::test::SpacingDialogTest
