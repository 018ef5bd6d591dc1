// The select tool as the format sheets' property agent, in the program's own window on a
// designed chart: the sheet's caption follows the selection; an edited list (an italic text
// style) applied by its scope changes what the scope names and nothing else, in one step named
// by the list's sink: the selection (none selected: the sub-chart), the fields of every box of
// the sub-chart or of the chart; a list asking to be kept as line defaults changes nothing
// unless it holds a line look, which becomes the chart's connector default in one step; while
// a step is open the tool is busy and the catalogue keeps it as its agent.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>

#include <cstdint>
#include <vector>

namespace kvx::test::SelectPropListTest {

/// The sink a format sheet's list carries: it names the step.
class CNamingSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *) override { return false; }
    QString UndoCaption() const override { return QStringLiteral("Format Text"); }
};

class SelectPropList : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        tool = dynamic_cast<CSelectController *>(view->Viewport().GetController());
        ASSERT_NE(tool, nullptr);
        for (CZTGroupBox *box : Boxes())
            positions.emplace_back(box->GetRecord());
        ASSERT_GE(positions.size(), 3u);
    }
    void TearDown() override
    {
        positions.clear();
        CProgramFrameFixture::TearDown();
    }
    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        return boxes;
    }
    /// How many fields of the box of `position` are italic, and how many it shows.
    std::pair<int, int> Italic(XChPosition *position)
    {
        std::pair<int, int> count{0, 0};
        CZTGroupBox *node = CControllerChart::FindBox(view, position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return count;
        CZTBoxFields walk(*box);
        for (CZTLabel *label = walk.GetFirstField(); label;
             label = walk.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            if (!field || field->IsPicture())
                continue;
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(field->GetXField()));
            XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
            if (proped && proped->GetProp(true, &style)) {
                ++count.second;
                count.first += style.m_font.lfItalic != 0;
            }
        }
        return count;
    }
    bool AllItalic(XChPosition *position)
    {
        const auto [italic, shown] = Italic(position);
        return shown > 0 && italic == shown;
    }
    bool NoneItalic(XChPosition *position) { return Italic(position).first == 0; }
    /// An italic text style as a sheet hands it back, with `flags`.
    bool Apply(int flags)
    {
        CStdPropList list(&sink);
        XPropAuto<CTextStyleProp> italic(CTextStyle::mItalic);
        italic.m_font.lfItalic = 1;
        list.AddProperty(&italic);
        list.SetFlags(flags);
        const bool applied = tool->SetStdPropList(&list);
        list.Clear();
        QCoreApplication::processEvents();
        return applied;
    }
    void Select(XChPosition *position)
    {
        view->SetActiveElement(CControllerChart::FindBox(view, position), true, true, true, true);
        QCoreApplication::processEvents();
    }
    long Steps() { return long(undoNames(document->GetModel().GetProject()).size()); }

    CNamingSink sink;
    CZentrelView *view = nullptr;
    CSelectController *tool = nullptr;
    std::vector<XPtr<XChPosition>> positions;
};

TEST_F(SelectPropList, TheSheetsCaptionFollowsTheSelection)
{
    view->ClearSelection(true, true, false);
    EXPECT_EQ(tool->GetSheetTitle(), QStringLiteral("Stationery Properties"));
    Select(positions[1].Get());
    EXPECT_EQ(tool->GetSheetTitle(), QStringLiteral("Object Properties"));
}

TEST_F(SelectPropList, EachScopeChangesWhatItNamesInOneNamedStep)
{
    struct SRow
    {
        const char *what;
        int flags;
        bool select;             ///< the second box selected first
        bool second, others;     ///< the second box's fields italic, the other boxes'
    };
    const SRow rows[] = {
        {"the selection", CSelectController::scopeSelection, true, true, false},
        {"the selection (4)", CSelectController::scopeSelectionToo, true, true, false},
        {"every box of the sub-chart", CSelectController::scopeSubChartAll, false, true, true},
        {"every box of the chart", CSelectController::scopeChartAll, true, true, true},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        view->ClearSelection(true, true, false);
        if (row.select)
            Select(positions[1].Get());
        const long before = Steps();
        ASSERT_TRUE(Apply(row.flags));
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
                  QStringLiteral("Format Text"));
        EXPECT_EQ(AllItalic(positions[1].Get()), row.second);
        for (std::size_t other : {std::size_t(0), std::size_t(2)}) {
            EXPECT_EQ(AllItalic(positions[other].Get()), row.others) << other;
            EXPECT_EQ(NoneItalic(positions[other].Get()), !row.others) << other;
        }
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
        for (const XPtr<XChPosition> &position : positions)
            EXPECT_TRUE(NoneItalic(position.Get())) << "one undo takes the step back";
    }
}

TEST_F(SelectPropList, AListOfAnUnknownScopeChangesNothingWithOrWithoutDefaults)
{
    Select(positions[0].Get());
    const long before = Steps();
    EXPECT_FALSE(Apply(5));
    EXPECT_FALSE(Apply(5 | CSelectController::flagAsDefaults | CSelectController::flagLineDefaults));
    EXPECT_EQ(Steps(), before);
    EXPECT_TRUE(NoneItalic(positions[0].Get()));
}

TEST_F(SelectPropList, AListKeptAsLineDefaultsStillGoesToTheSelectionInOneStep)
{
    // An italic text style is no line look: the selected box takes it, no line default is
    // kept, and the step says both were asked.
    Select(positions[0].Get());
    const long before = Steps();
    ASSERT_TRUE(Apply(CSelectController::scopeSelection | CSelectController::flagAsDefaults |
                      CSelectController::flagLineDefaults));
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Format Text, Change default properties"));
    EXPECT_TRUE(AllItalic(positions[0].Get()));
    EXPECT_TRUE(NoneItalic(positions[1].Get()));
}

/// The line shadow colour of `position`'s record; all ones without one.
std::uint32_t shadowColour(XChPosition *position)
{
    CDataUnknown *record = position ? static_cast<XObj *>(position)->AsDataUnknown() : nullptr;
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
    if (!record || !record->GetProp(&shadow, false) ||
        !(shadow.GetMembers() & CShadowStyle::mColor))
        return 0xFFFFFFFFu;
    return shadow.m_color;
}

TEST_F(SelectPropList, LineLooksKeptAsLineDefaultsBecomeTheChartsConnectorDefaultsInOneStep)
{
    const int asLines = CSelectController::scopeSelection | CSelectController::flagAsDefaults |
                        CSelectController::flagLineDefaults;
    std::vector<std::uint32_t> before;
    for (const XPtr<XChPosition> &position : positions)
        before.push_back(shadowColour(position.Get()));
    // The connecting lines selected, as Line Properties formats them.
    view->OnSelect(CZTSelection::selConnectingLines);
    QCoreApplication::processEvents();
    const long steps = Steps();

    CStdPropList list(&sink);
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_color = 0x00123456u;
    shadow.m_offsetX = 0.05;
    shadow.m_style = ssDrop;
    list.AddProperty(&shadow);
    list.SetFlags(asLines);
    ASSERT_TRUE(tool->SetStdPropList(&list));
    list.Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(undoNames(document->GetModel().GetProject()).front(),
              QStringLiteral("Format Text, Change default properties"));
    int taken = 0;
    for (const XPtr<XChPosition> &position : positions)
        taken += shadowColour(position.Get()) == 0x00123456u;
    EXPECT_GT(taken, 0) << "the boxes without child boxes take the default";

    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    std::vector<std::uint32_t> after;
    for (const XPtr<XChPosition> &position : positions)
        after.push_back(shadowColour(position.Get()));
    EXPECT_EQ(after, before) << "one Undo takes the defaults back";
}

TEST_F(SelectPropList, WhileAStepIsOpenTheToolIsBusyAndStaysTheAgent)
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    ASSERT_NE(catalogue, nullptr);
    CZTView *other = ShowPage(1);
    ASSERT_NE(other, nullptr);
    auto *otherTool = dynamic_cast<CZentrelView *>(other)
                          ? dynamic_cast<CZentrelView *>(other)->Viewport().GetController()
                          : nullptr;
    ASSERT_NE(otherTool, nullptr);
    // The first chart's tool made the agent again (the second chart's window is active now).
    catalogue->releasePropAgent(catalogue->getPropAgent());
    catalogue->setPropAgent(tool);
    ASSERT_EQ(catalogue->getPropAgent(), static_cast<IXPropAgent *>(tool));
    EXPECT_FALSE(tool->IsBusy());
    {
        CZTTransaction step(&document->GetModel(), QStringLiteral("open"));
        EXPECT_TRUE(tool->IsBusy());
        catalogue->setPropAgent(otherTool);
        EXPECT_EQ(catalogue->getPropAgent(), static_cast<IXPropAgent *>(tool));
        step.Cancel();
    }
    EXPECT_FALSE(tool->IsBusy());
    catalogue->setPropAgent(otherTool);
    EXPECT_EQ(catalogue->getPropAgent(), static_cast<IXPropAgent *>(otherTool));
}

} // namespace kvx::test::SelectPropListTest

namespace kvx::test::SelectPropListTest {

TEST_F(SelectPropList, WithNothingSelectedTheListGoesToTheSubChartInOneStep)
{
    for (int flags : {int(CSelectController::scopeSelection), int(CSelectController::scopeSubChart),
                      int(CSelectController::scopeEverySubChart)}) {
        SCOPED_TRACE(flags);
        view->ClearSelection(true, true, false);
        const long before = Steps();
        ASSERT_TRUE(Apply(flags));
        EXPECT_EQ(Steps(), before + 1);
        auto *subChart = dynamic_cast<XProped *>(static_cast<XObj *>(view->GetXSubChart()));
        ASSERT_NE(subChart, nullptr);
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        ASSERT_TRUE(subChart->GetProp(false, &style));
        EXPECT_NE(style.m_font.lfItalic, 0) << "the sub-chart's text style";
        for (const XPtr<XChPosition> &position : positions)
            EXPECT_TRUE(NoneItalic(position.Get())) << "the boxes' own fields keep theirs";
        ASSERT_TRUE(document->GetModel().Undo());
        QCoreApplication::processEvents();
    }
}

} // namespace kvx::test::SelectPropListTest
