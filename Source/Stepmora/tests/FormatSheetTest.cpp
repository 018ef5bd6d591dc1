// The format sheet as a user meets it, offscreen, over the looks of a designed chart's boxes
// (the generator's designed form) gathered as the catalogue gathers a selection's: the pages
// by the kinds the list holds and the sheet's kind; the page it opens at; OK, Apply and Cancel
// and what each hands the list's sink; the Color and Lines page's undetermined border and its
// pickers; the shadow page merging differing shadows and keeping what the user did not touch;
// the behaviour options.

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "DesignedSheetChart.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Pages/XBaseShdwPage.h"
#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Pages/XBoxSizing.h"
#include "Stepmora/Sheets/PropSheetBehavior.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/Pickers/BoxShapePicker.h"
#include "Widgora/Pickers/LineStylePicker.h"
#include "Widgora/Pickers/ShadowPickers.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx::test::FormatSheetTest {

using zt::test::RecordingPrompter;

/// The sink of the edited list: what each apply handed it.
class CRecordingSink final : public IXPropEvent
{
public:
    struct SApply
    {
        std::vector<int> kinds;
        int flags = 0;
        std::vector<std::int32_t> members;
    };
    bool ApplyPropList(CStdPropList *list) override
    {
        SApply apply;
        apply.flags = list->GetFlags();
        CStdPropList walk(*list);
        XPtr<XObj> next;
        for (walk.xiRestart(); walk.Next(next);)
            if (XProperty *property = next ? next->AsProperty() : nullptr) {
                apply.kinds.push_back(int(property->GetPropId()));
                apply.members.push_back(property->GetMembers());
            }
        applies.push_back(apply);
        if (auto *box = dynamic_cast<CBoxStyle *>(list->Find(xpBoxStyle)))
            lastBox = *box;
        if (auto *shadow = dynamic_cast<CShadowStyle *>(list->Find(xpBoxShadow)))
            lastShadow = *shadow;
        if (auto *layout = dynamic_cast<CPosLayout *>(list->Find(xpPosLayout)))
            lastLayout = *layout;
        return true;
    }
    std::vector<SApply> applies;
    CBoxStyle lastBox{0};
    CShadowStyle lastShadow{0};
    CPosLayout lastLayout{0};
};

class FormatSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        ASSERT_GE(generator->Boxes().size(), 3u);
        nmFormatSheets::SetLastActivePropPage(-1);
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
    }
    /// Adds the effective look of `kind` of the first `boxes` designed boxes to the list, as
    /// the catalogue merges a selection's (what they agree on).
    template <class Prop, class Style> void Gather(std::size_t boxes)
    {
        for (std::size_t i = 0; i < boxes; ++i) {
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(generator->Boxes()[i]));
            ASSERT_NE(proped, nullptr);
            XPropAuto<Prop> look(Style::AllMembers);
            ASSERT_TRUE(proped->GetProp(true, &look));
            look.SetApplicableMembers(Style::AllMembers);
            XPtr<XProperty> copy;
            ASSERT_TRUE(look.Duplicate(&copy) && copy);
            list.AddProperty(copy.Get());
        }
    }
    /// The box looks of two designed boxes: style, shadow and position layout.
    void GatherBoxLooks()
    {
        Gather<CBoxStyleProp, CBoxStyle>(2);
        Gather<CBoxShadowProp, CShadowStyle>(2);
        Gather<CPosLayoutProp, CPosLayout>(2);
    }
    /// The page types of `sheet`, in its order.
    static std::vector<unsigned> Types(const CXNewPropSheet &sheet)
    {
        std::vector<unsigned> types;
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            types.push_back(sheet.FormatPage(i)->getPgType());
        return types;
    }
    /// Runs `run` (an entry point) with `drive` working the sheet; the entry point's answer.
    int Run(const std::function<int()> &run, const std::function<void(CXNewPropSheet &)> &drive)
    {
        prompter.OnModal([&drive](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            drive(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        return run();
    }
    int RunBox(unsigned page, const std::function<void(CXNewPropSheet &)> &drive)
    {
        return Run([this, page] { return nmFormatSheets::DoXBoxPropSheetModal(&list, nullptr, page, 0, true); },
                   drive);
    }
    template <class Page> static Page *Show(CXNewPropSheet &sheet, unsigned type)
    {
        for (int i = 0; i < sheet.FormatPageCount(); ++i)
            if (sheet.FormatPage(i)->getPgType() == type) {
                sheet.SetActivePage(sheet.FormatPage(i));
                QCoreApplication::processEvents();
                return dynamic_cast<Page *>(sheet.FormatPage(i));
            }
        return nullptr;
    }
    /// Opens `picker`'s list with the mouse and clicks its row `row`.
    template <class Picker> static void PickRow(Picker *picker, int row)
    {
        ASSERT_NE(picker, nullptr);
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker->height() / 2));
        QCoreApplication::processEvents();
        nmZTUI::Popup::CValueListPopup *popup = picker->OpenPopup();
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->RowRect(row).center());
        QCoreApplication::processEvents();
    }
    static void Press(CXNewPropSheet &sheet, unsigned id)
    {
        QTest::mouseClick(sheet.Control(id), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    XPtr<CProject> &project = chart.project;
    std::unique_ptr<COrgGenerator> &generator = chart.generator;
    CRecordingSink sink;
    CStdPropList list{&sink};
};

TEST_F(FormatSheet, ThePagesFollowTheKindsOfTheListAndTheKindOfSheet)
{
    Gather<CBoxStyleProp, CBoxStyle>(2);
    Gather<CBoxShadowProp, CShadowStyle>(2);
    Gather<CPosLayoutProp, CPosLayout>(2);
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    list.StoreDuplicateOf(&line);
    struct SCase
    {
        const char *what;
        bool boxSheet, lineSheet;
        std::vector<unsigned> types;
    };
    const SCase cases[] = {
        {"a plain sheet: box, line, shadow, sizing", false, false, {1, 2, 3, 6}},
        {"a box sheet: no line page", true, false, {1, 3, 6}},
        {"a line sheet: no box or sizing page", false, true, {2, 3}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CXNewPropSheet sheet(QStringLiteral("Properties"), &list, nullptr);
        sheet.SetBoxSheet(c.boxSheet);
        sheet.SetLineSheet(c.lineSheet);
        sheet.BuildPages(0);
        EXPECT_EQ(Types(sheet), c.types);
    }
}

TEST_F(FormatSheet, ALineSheetOverBoxShadowsGivesItsShadowPageNoShadow)
{
    Gather<CBoxShadowProp, CShadowStyle>(2);
    CXNewPropSheet sheet(QStringLiteral("Line Properties"), &list, nullptr);
    sheet.SetLineSheet(true);
    sheet.BuildPages(0);
    ASSERT_EQ(Types(sheet), std::vector<unsigned>{3});
    CStdPropList collected;
    EXPECT_TRUE(sheet.FormatPage(0)->collectProperties(collected));
    EXPECT_EQ(collected.Size(), 0) << "the box shadow is not the line sheet's";
}

TEST_F(FormatSheet, TheSheetOpensAtThePageAskedForOrAtThePageLastLeftWithOk)
{
    GatherBoxLooks();
    unsigned shown = 0;
    const auto active = [&shown](CXNewPropSheet &sheet) {
        shown = sheet.ActiveFormatPage() ? sheet.ActiveFormatPage()->getPgType() : 0;
    };
    RunBox(CXBasePropPage::pgShadow, active);
    EXPECT_EQ(shown, unsigned(CXBasePropPage::pgShadow));
    RunBox(0, active);
    EXPECT_EQ(shown, unsigned(CXBasePropPage::pgBox)) << "nothing remembered: the first page";
    // OK on the sizing page: the next sheet without a page opens there.
    RunBox(CXBasePropPage::pgBoxSizing, [&](CXNewPropSheet &sheet) { Press(sheet, CXNewPropSheet::kOkId); });
    RunBox(0, active);
    EXPECT_EQ(shown, unsigned(CXBasePropPage::pgBoxSizing));
    nmFormatSheets::SetLastActivePropPage(1);
    RunBox(0, active);
    EXPECT_EQ(shown, unsigned(CXBasePropPage::pgShadow));
}

TEST_F(FormatSheet, OkWithoutAChangeAndCancelHandTheSinkNothingApplyHandsItWhatChanged)
{
    GatherBoxLooks();
    EXPECT_EQ(RunBox(0, [](CXNewPropSheet &sheet) { Press(sheet, CXNewPropSheet::kOkId); }),
              CXNewPropSheet::amSelection)
        << "OK answers the scope";
    EXPECT_TRUE(sink.applies.empty()) << "OK without a change";
    std::int32_t before = -2;
    const int cancelled = RunBox(0, [&](CXNewPropSheet &sheet) {
        auto *page = Show<CXBoxFmtPg>(sheet, CXBasePropPage::pgBox);
        ASSERT_NE(page, nullptr);
        before = page->EditCopy().m_borderStyle;
        PickRow(dynamic_cast<CXBorderStylePicker *>(page->Picker(CXBoxFmtPg::idBorderStyle)), 2);
        EXPECT_TRUE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
        Press(sheet, CXNewPropSheet::kApplyId);
        EXPECT_FALSE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
        Press(sheet, CXNewPropSheet::kCancelId);
    });
    EXPECT_EQ(cancelled, nmFormatSheets::kCancelled);
    ASSERT_EQ(sink.applies.size(), 1u) << "Apply hands the change, Cancel nothing more";
    const CRecordingSink::SApply &apply = sink.applies.front();
    EXPECT_EQ(apply.kinds, std::vector<int>{0}) << "only the page that changed";
    EXPECT_EQ(apply.flags & 0x0f, CXNewPropSheet::amSelection);
    EXPECT_TRUE(sink.lastBox.m_members & CBoxStyle::mBorderStyle);
    EXPECT_NE(sink.lastBox.m_borderStyle, before);
}

TEST_F(FormatSheet, AnUndeterminedBorderKeepsItsPickersAndNoBorderGreysThem)
{
    // Two boxes that differ in their border style and colour: the list agrees on neither.
    XPropAuto<CBoxStyleProp> thin(CBoxStyle::AllMembers);
    thin.m_borderStyle = 1;
    thin.SetApplicableMembers(CBoxStyle::AllMembers);
    XPropAuto<CBoxStyleProp> thick(CBoxStyle::AllMembers);
    thick.m_borderStyle = 3;
    thick.m_borderColor = 0x0000ffu;
    thick.SetApplicableMembers(CBoxStyle::AllMembers);
    list.StoreDuplicateOf(&thin);
    list.AddProperty(&thick);
    ASSERT_FALSE(list.Find(xpBoxStyle)->GetMembers() & CBoxStyle::mBorderStyle);
    RunBox(0, [&](CXNewPropSheet &sheet) {
        auto *page = Show<CXBoxFmtPg>(sheet, CXBasePropPage::pgBox);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->EditCopy().m_borderStyle, -1);
        EXPECT_TRUE(page->Picker(CXBoxFmtPg::idBorderColor)->isEnabled());
        EXPECT_TRUE(page->Picker(CXBoxFmtPg::idDashed)->isEnabled());
        // The first row of the border styles is no border.
        PickRow(dynamic_cast<CXBorderStylePicker *>(page->Picker(CXBoxFmtPg::idBorderStyle)), 0);
        EXPECT_EQ(page->EditCopy().m_borderStyle, 0);
        EXPECT_FALSE(page->Picker(CXBoxFmtPg::idBorderColor)->isEnabled());
        EXPECT_FALSE(page->Picker(CXBoxFmtPg::idDashed)->isEnabled());
        Press(sheet, CXNewPropSheet::kOkId);
    });
    ASSERT_EQ(sink.applies.size(), 1u);
    EXPECT_EQ(sink.lastBox.m_members & CBoxStyle::mBorderColor, 0) << "untouched: left alone";
    EXPECT_EQ(sink.lastBox.m_borderStyle, 0);
}

TEST_F(FormatSheet, AShapeWithInteriorLinesPickedSetsThemNotOverlapping)
{
    const std::vector<nmZTUI::Popup::SStyleRow> rows = CXBoxShapePicker::ShapeRows();
    const auto rowOf = [&rows](std::int32_t shape) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].value == shape)
                return int(i);
        return -1;
    };
    struct SCase
    {
        std::int32_t from, to;
        bool set;
    };
    for (const SCase c : {SCase{3, 7, true}, SCase{7, 8, false}}) {
        SCOPED_TRACE(c.to);
        ASSERT_GE(rowOf(c.to), 0);
        XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers & ~CBoxStyle::mOuterFigure);
        box.m_shape = c.from;
        box.SetApplicableMembers(CBoxStyle::AllMembers);
        list.Clear();
        list.StoreDuplicateOf(&box);
        sink.applies.clear();
        RunBox(0, [&](CXNewPropSheet &sheet) {
            auto *page = Show<CXBoxFmtPg>(sheet, CXBasePropPage::pgBox);
            ASSERT_NE(page, nullptr);
            PickRow(dynamic_cast<CXBoxShapePicker *>(page->Picker(CXBoxFmtPg::idShape)), rowOf(c.to));
            Press(sheet, CXNewPropSheet::kOkId);
        });
        ASSERT_EQ(sink.applies.size(), 1u);
        EXPECT_EQ(sink.lastBox.m_shape, c.to);
        EXPECT_EQ((sink.lastBox.m_members & CBoxStyle::mOuterFigure) != 0, c.set);
        if (c.set) {
            EXPECT_EQ(sink.lastBox.m_outerFigure, 0);
        }
    }
}

TEST_F(FormatSheet, ApplyStaysGreyWhileOkIsGreyed)
{
    GatherBoxLooks();
    RunBox(0, [&](CXNewPropSheet &sheet) {
        sheet.Control(CXNewPropSheet::kOkId)->setEnabled(false);
        sheet.ActiveFormatPage()->setDirty(true);
        EXPECT_FALSE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
        sheet.Control(CXNewPropSheet::kOkId)->setEnabled(true);
        sheet.ActiveFormatPage()->setDirty(true);
        EXPECT_TRUE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
    });
}

TEST_F(FormatSheet, TheShadowPageMergesDifferingShadowsAndSendsWhatTheUserSet)
{
    XPropAuto<CBoxShadowProp> grey(CShadowStyle::AllMembers);
    grey.m_style = ssDrop;
    grey.m_color = 0x808080u;
    grey.m_offsetX = 4.0 / 72.0;
    grey.SetApplicableMembers(CShadowStyle::AllMembers);
    XPtr<XProperty> red;
    ASSERT_TRUE(grey.Duplicate(&red));
    dynamic_cast<CShadowStyle *>(red.Get())->m_color = 0x0000ffu;
    // Each shadow of its own kind (the merge is the page's, not the list's).
    list.StoreDuplicateOf(&grey);
    XPropAuto<CPictureShadowProp> picture(CShadowStyle::AllMembers);
    picture.CopyFrom(*red);
    picture.SetApplicableMembers(CShadowStyle::AllMembers);
    list.StoreDuplicateOf(&picture);
    {
        CXNewPropSheet sheet(QStringLiteral("Properties"), &list, nullptr);
        sheet.BuildPages(0);
        const std::vector<unsigned> types = Types(sheet);
        const auto at = std::find(types.begin(), types.end(), unsigned(CXBasePropPage::pgShadow));
        ASSERT_NE(at, types.end());
        auto *page = dynamic_cast<CXBaseShdwPage *>(sheet.FormatPage(int(at - types.begin())));
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->EditCopy().m_members & CShadowStyle::mColor) << "the colours differ";
        EXPECT_TRUE(page->EditCopy().m_members & CShadowStyle::mStyle) << "the styles agree";
        EXPECT_TRUE(page->EditCopy().m_members & CShadowStyle::mOffsetX);
    }

    // In a box sheet: a new style picked goes out, the undetermined colour stays each box's.
    RunBox(CXBasePropPage::pgShadow, [&](CXNewPropSheet &sheet) {
        auto *shown = Show<CXBaseShdwPage>(sheet, CXBasePropPage::pgShadow);
        ASSERT_NE(shown, nullptr);
        PickRow(dynamic_cast<CXBoxShadowPicker *>(shown->Picker(CXBaseShdwPage::idStyle)), 2);
        Press(sheet, CXNewPropSheet::kOkId);
    });
    ASSERT_EQ(sink.applies.size(), 1u);
    EXPECT_NE(sink.lastShadow.m_style, ssDrop);
    EXPECT_TRUE(sink.lastShadow.m_members & CShadowStyle::mStyle);
    EXPECT_FALSE(sink.lastShadow.m_members & CShadowStyle::mColor) << "each box keeps its colour";
}

TEST_F(FormatSheet, AWidthModePickedLeavesTheBoxesDifferingHeightModesAlone)
{
    // Two designed boxes, one of them given automatic height: the list agrees on no height mode.
    const auto gather = [this] {
        list.Clear();
        Gather<CPosLayoutProp, CPosLayout>(1);
        XPtr<XProperty> second;
        ASSERT_TRUE(list.Find(xpPosLayout)->Duplicate(&second) && second);
        auto *layout = dynamic_cast<CPosLayout *>(second.Get());
        ASSERT_NE(layout, nullptr);
        layout->m_options ^= poAutoHeight;
        list.AddProperty(second.Get());
        ASSERT_FALSE(list.Find(xpPosLayout)->GetMembers() & CPosLayout::mAutoHeight);
    };
    struct SCase
    {
        const char *what;
        std::vector<int> clicks;
        std::int32_t options;
    };
    const SCase cases[] = {
        {"auto width", {CXBoxSizing::idFixedWidth, CXBoxSizing::idAutoWidth}, poAutoWidth},
        {"fixed width", {CXBoxSizing::idFixedWidth}, poFixedSize},
        {"min/max width", {CXBoxSizing::idMinMaxWidth}, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        gather();
        sink.applies.clear();
        RunBox(CXBasePropPage::pgBoxSizing, [&](CXNewPropSheet &sheet) {
            ASSERT_NE(Show<CXBoxSizing>(sheet, CXBasePropPage::pgBoxSizing), nullptr);
            for (const int id : c.clicks) {
                auto *radio = sheet.findChild<QRadioButton *>(QString::number(id));
                ASSERT_NE(radio, nullptr);
                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(4, radio->height() / 2));
                QCoreApplication::processEvents();
            }
            Press(sheet, CXNewPropSheet::kOkId);
        });
        ASSERT_EQ(sink.applies.size(), 1u);
        EXPECT_TRUE(sink.lastLayout.m_members & CPosLayout::mAutoWidth);
        EXPECT_TRUE(sink.lastLayout.m_members & CPosLayout::mFixedSize) << "both width flags go out";
        EXPECT_EQ(sink.lastLayout.m_options & (poAutoWidth | poFixedSize), c.options);
        EXPECT_FALSE(sink.lastLayout.m_members & CPosLayout::mAutoHeight)
            << "the height mode stays each box's";
    }
}

TEST_F(FormatSheet, ALineKeepsItsShadowWhenTheStyleIsOneALineCannotShow)
{
    XPropAuto<CBoxShadowProp> box(CShadowStyle::AllMembers);
    box.m_style = ssDrop;
    box.SetApplicableMembers(CShadowStyle::AllMembers);
    XPropAuto<CLineShadowProp> line(CShadowStyle::AllMembers);
    line.m_style = ssDrop;
    line.SetApplicableMembers(CShadowStyle::AllMembers);
    list.StoreDuplicateOf(&box);
    list.StoreDuplicateOf(&line);
    // The rows of the box shadows' list: one a line can show, one it cannot.
    const auto rows = nmZTUI::Popup::CStyleTables::BoxShadows(
        nmZTUI::Popup::CStyleTables::ShadowKind(xpBoxShadow));
    const auto rowOf = [&rows](std::int32_t style) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].value == style)
                return int(i);
        return -1;
    };
    struct SCase
    {
        std::int32_t style;
        bool lineToo;
    };
    for (const SCase c : {SCase{ssCont, true}, SCase{ssDiff, false}}) {
        SCOPED_TRACE(c.style);
        ASSERT_GE(rowOf(c.style), 0);
        sink.applies.clear();
        Run([this] { return nmFormatSheets::DoXPropSheetModal(&list, nullptr, CXBasePropPage::pgShadow, 0); },
            [&](CXNewPropSheet &sheet) {
                auto *page = Show<CXBaseShdwPage>(sheet, CXBasePropPage::pgShadow);
                ASSERT_NE(page, nullptr);
                PickRow(dynamic_cast<CXBoxShadowPicker *>(page->Picker(CXBaseShdwPage::idStyle)),
                        rowOf(c.style));
                EXPECT_EQ(page->EditCopy().m_style, c.style);
                Press(sheet, CXNewPropSheet::kOkId);
            });
        ASSERT_EQ(sink.applies.size(), 1u);
        const std::vector<int> &kinds = sink.applies.front().kinds;
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), int(xpBoxShadow)), kinds.end());
        EXPECT_EQ(std::find(kinds.begin(), kinds.end(), int(xpLineShadow)) != kinds.end(), c.lineToo);
        EXPECT_EQ(sink.lastShadow.m_style, c.style);
    }
}

TEST_F(FormatSheet, TheSheetAnswersHiddenElementsFromTheBehaviourItIsGiven)
{
    CXNewPropSheet sheet(QStringLiteral("Properties"), &list, nullptr);
    EXPECT_FALSE(sheet.IsElementHidden(CPropSheetBehavior::kAlignmentPage)) << "its own hides nothing";
    CPropSheetBehavior behavior;
    behavior.AddElementToHiddensList(CPropSheetBehavior::kAlignmentPage);
    sheet.SetBehavior(&behavior);
    EXPECT_TRUE(sheet.IsElementHidden(CPropSheetBehavior::kAlignmentPage));
    EXPECT_FALSE(sheet.IsElementHidden(12345));
    behavior.RemoveElementFromHiddensList(CPropSheetBehavior::kAlignmentPage);
    EXPECT_FALSE(sheet.IsElementHidden(CPropSheetBehavior::kAlignmentPage)) << "the caller's, not a copy";
    behavior.AddElementToHiddensList(CPropSheetBehavior::kAlignmentPage);
    sheet.SetBehavior(nullptr);
    EXPECT_FALSE(sheet.IsElementHidden(CPropSheetBehavior::kAlignmentPage)) << "none: nothing hidden";
}

TEST_F(FormatSheet, AnEmptyListGivesASheetWithoutPagesThatStillRuns)
{
    int pages = -1;
    const int result = RunBox(0, [&](CXNewPropSheet &sheet) {
        pages = sheet.FormatPageCount();
        Press(sheet, CXNewPropSheet::kOkId);
    });
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(result, CXNewPropSheet::amSelection);
    EXPECT_TRUE(sink.applies.empty());
}

} // namespace kvx::test::FormatSheetTest
