// A format list kept as the defaults for new objects, as the select tool takes it from a
// sheet whose "Default for new objects (lines)" is ticked, on a designed organisation: the
// selected object takes the look and the chart keeps it as the default for its kind, both in
// one step "Change properties, Change default properties" that one undo takes back whole; the
// next object of that kind the user makes (a rectangle, a line, a comment, a subordinate box
// with no neighbour to copy) is made
// with the look; objects of another kind, and objects made before, keep theirs.

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "CreationToolsSupport.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace kvx::test::PropListDefaultsTest {

using namespace creation;
using namespace modelchanges;

constexpr std::uint32_t kColour = 0x00246A8Cu;

class PropListDefaults : public ::testing::Test, public CCreationFixture
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
        CNewController *tool = creationTool(*view);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->GetChartDeviceRect(area, false, false));
        area.left = std::max<int>(area.left, 0);
        area.top = std::max<int>(area.top, 0);
        area.right = std::min<int>(area.right, view->viewport()->width());
        area.bottom = std::min<int>(area.bottom, view->viewport()->height());
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
    QPoint At(double fx, double fy) const
    {
        return {area.left + int((area.right - area.left) * fx),
                area.top + int((area.bottom - area.top) * fy)};
    }
    /// A rectangle clicked at `at` with the rectangle tool (the select tool comes back with
    /// it selected).
    CDrawing *Rectangle(QPoint at)
    {
        void *before = org.Model().GetLastFloatingObject();
        EXPECT_TRUE(pickTool(*view, nmCommand::kInsertRectangle));
        clickTracked(*view, at);
        QApplication::processEvents();
        return org.Model().GetLastFloatingObject() != before ? lastDrawing(org.Model()) : nullptr;
    }
    /// A diagonal line dragged from `from` to `to`, then the select tool with it selected.
    CDrawing *Line(QPoint from, QPoint to)
    {
        void *before = org.Model().GetLastFloatingObject();
        EXPECT_TRUE(pickTool(*view, nmCommand::kInsertDiagonalLine));
        dragOn(*view, from, to);
        QApplication::processEvents();
        CDrawing *made =
            org.Model().GetLastFloatingObject() != before ? lastDrawing(org.Model()) : nullptr;
        EXPECT_TRUE(pickTool(*view, nmCommand::kSelectTool));
        if (made)
            Select(static_cast<XObj *>(made));
        return made;
    }
    void Select(XObj *object)
    {
        CZTElement *shown = CChartFinder(*CControllerChart::Elements(view.get())).Find(object, false);
        ASSERT_NE(shown, nullptr);
        view->ClearSelection(true, true, false);
        view->SetActiveElement(shown, true, true, true, true);
        QApplication::processEvents();
    }
    static std::uint32_t FillOf(CDrawing *drawing)
    {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
        return drawing && drawing->GetProp(&box, false) ? box.m_background.m_color : 0xFFFFFFFFu;
    }
    static std::uint32_t LineColourOf(CDrawing *drawing)
    {
        XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
        return drawing && drawing->GetProp(&line, false) ? line.m_color : 0xFFFFFFFFu;
    }
    std::uint32_t BoxFill(CPosition *position)
    {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        auto *proped = node ? dynamic_cast<XProped *>(node->GetXObj()) : nullptr;
        return proped && proped->GetProp(true, &look) ? CBoxStyle(look).m_background.m_color
                                                      : 0xFFFFFFFFu;
    }
    /// Whether every text field the box of `position` shows is italic (none shown: false).
    bool AllItalic(CPosition *position)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box)
            return false;
        int shown = 0, italic = 0;
        CZTBoxFields walk(*box);
        for (CZTLabel *label = walk.GetFirstField(); label;
             label = walk.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(label);
            auto *proped = field && !field->IsPicture()
                               ? dynamic_cast<XProped *>(static_cast<XObj *>(field->GetXField()))
                               : nullptr;
            XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
            if (!proped || !proped->GetProp(true, &style))
                continue;
            ++shown;
            italic += style.m_font.lfItalic != 0;
        }
        return shown > 0 && italic == shown;
    }
    /// The select tool given `look` with `flags`, as a sheet hands its changes over.
    bool Give(XProperty &look, int flags)
    {
        auto *tool = dynamic_cast<CSelectController *>(view->Viewport().GetController());
        EXPECT_NE(tool, nullptr);
        if (!tool)
            return false;
        CStdPropList list;
        list.StoreDuplicateOf(&look);
        list.SetFlags(flags);
        const bool applied = tool->SetStdPropList(&list);
        list.Clear();
        QApplication::processEvents();
        return applied;
    }
    static XPropAuto<CBoxStyleProp> Fill()
    {
        XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
        fill.m_background.SetType(bkSimple);
        fill.m_background.m_color = kColour;
        return fill;
    }
    static XPropAuto<CLineStyleProp> LineColour()
    {
        XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
        line.m_color = kColour;
        return line;
    }

    zt::platform::Rect area;
};

constexpr int kBoxDefaults = CSelectController::scopeSelection | CSelectController::flagAsDefaults |
                             CSelectController::flagBoxDefaults;
constexpr int kLineDefaults = CSelectController::scopeSelection |
                              CSelectController::flagAsDefaults |
                              CSelectController::flagLineDefaults;

TEST_F(PropListDefaults, ARectanglesFillKeptAsDefaultIsTheNextRectanglesInTheSameStep)
{
    CDrawing *first = Rectangle(At(0.2, 0.8));
    ASSERT_NE(first, nullptr);
    const std::uint32_t before = FillOf(first);
    ASSERT_NE(before, kColour);
    CDrawing *untouched = Rectangle(At(0.8, 0.8));
    ASSERT_NE(untouched, nullptr);
    Select(static_cast<XObj *>(first));
    XPropAuto<CBoxStyleProp> fill = Fill();
    ExpectOneStepBackAndForth(org, QStringLiteral("Change properties, Change default properties"),
                              [&] {
                                  const bool given = Give(fill, kBoxDefaults);
                                  return given && FillOf(first) == kColour;
                              });
    EXPECT_EQ(FillOf(untouched), before) << "a rectangle made before keeps its fill";
    CDrawing *next = Rectangle(At(0.5, 0.8));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(FillOf(next), kColour) << "the next rectangle is made with the default";

    // One undo of the new rectangle and one of the step: the default is gone again.
    ASSERT_TRUE(org.Model().Undo());
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(FillOf(first), before);
    CDrawing *after = Rectangle(At(0.5, 0.8));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(FillOf(after), before) << "after the undo new rectangles are made as before";
}

TEST_F(PropListDefaults, ALinesColourKeptAsLineDefaultIsTheNextLinesAndNoRectanglesInOneStep)
{
    const std::uint32_t rectangleBefore = FillOf(Rectangle(At(0.8, 0.5)));
    CDrawing *first = Line(At(0.2, 0.5), At(0.4, 0.9));
    ASSERT_NE(first, nullptr);
    const std::uint32_t before = LineColourOf(first);
    ASSERT_NE(before, kColour);
    XPropAuto<CLineStyleProp> colour = LineColour();
    ExpectOneStepBackAndForth(org, QStringLiteral("Change properties, Change default properties"),
                              [&] {
                                  const bool given = Give(colour, kLineDefaults);
                                  return given && LineColourOf(first) == kColour;
                              });
    CDrawing *next = Line(At(0.5, 0.5), At(0.7, 0.9));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(LineColourOf(next), kColour) << "the next line is drawn with the default";
    EXPECT_EQ(FillOf(Rectangle(At(0.8, 0.9))), rectangleBefore)
        << "a line default is no default of rectangles";
}

TEST_F(PropListDefaults, ABoxsFillKeptAsDefaultIsTheFillOfANewBoxWithoutNeighboursToCopy)
{
    // Two boxes without subordinates: the first takes the fill, the second gets a first
    // subordinate (a new box with no neighbour to copy takes its level's default look).
    struct SCase
    {
        const char *what;
        int flags;
        const char *step;
        bool newBoxTakesIt;
    };
    const SCase cases[] = {
        {"kept as default", kBoxDefaults, "Change properties, Change default properties", true},
        {"the selection alone", CSelectController::scopeSelection, "Change properties", false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto leaves = [this] {
            std::vector<CPosition *> found;
            for (CPosition *box : org.generator->Boxes())
                if (box->Children().empty() && box->CanAddBox(CPosition::awSubordinate) &&
                    view->viewport()->rect().adjusted(10, 10, -10, -10).contains(
                        boxCentre(*view, box)))
                    found.push_back(box);
            return found;
        };
        ASSERT_GE(leaves().size(), 2u);
        CPosition *formatted = leaves()[0];
        Select(static_cast<XObj *>(static_cast<XChPosition *>(formatted)));
        // Another box the view shows now, as it was before the step.
        CPosition *manager = nullptr;
        for (CPosition *box : leaves())
            if (box != formatted && !manager)
                manager = box;
        ASSERT_NE(manager, nullptr);
        const std::uint32_t managerBefore = BoxFill(manager);
        ASSERT_NE(managerBefore, kColour);
        XPropAuto<CBoxStyleProp> fill = Fill();
        ExpectOneStepBackAndForth(org, QString::fromLatin1(c.step), [&] {
            return Give(fill, c.flags) && BoxFill(formatted) == kColour;
        });
        EXPECT_EQ(BoxFill(manager), managerBefore) << "a box made before keeps its own fill";

        ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate));
        const QPoint at = boxCentre(*view, manager);
        clickOn(*view, at);
        QApplication::processEvents();
        ASSERT_EQ(manager->Children().size(), 1u)
            << "a subordinate added; tool " << Tool() << " last step "
            << NewestUndoName(*org.project).toStdString();
        CPosition *added = manager->Children().front().Get();
        EXPECT_EQ(BoxFill(added) == kColour, c.newBoxTakesIt);
        ASSERT_TRUE(org.Model().Undo());
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_NE(BoxFill(formatted), kColour);
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
}

TEST_F(PropListDefaults, ACommentsFillKeptAsDefaultIsTheNextCommentsInTheSameStep)
{
    std::vector<CPosition *> shown;
    for (CPosition *box : org.generator->Boxes())
        if (view->viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(*view, box)))
            shown.push_back(box);
    ASSERT_GE(shown.size(), 2u);
    // A comment on a box, as New Comment makes it (its balloon left for the select tool).
    const auto comment = [this](CPosition *box) -> CDrawing * {
        view->DoSelectPosition(box, false, true);
        EXPECT_TRUE(runViewCommand(*view, nmCommand::kNewComment));
        QApplication::processEvents();
        view->OnToolSwitch(CT_SELECT, 1);
        QApplication::processEvents();
        return PositionComment(box);
    };
    CDrawing *first = comment(shown[0]);
    ASSERT_NE(first, nullptr);
    const std::uint32_t before = FillOf(first);
    ASSERT_NE(before, kColour);
    Select(static_cast<XObj *>(first));
    XPropAuto<CBoxStyleProp> fill = Fill();
    ExpectOneStepBackAndForth(org, QStringLiteral("Change properties, Change default properties"),
                              [&] { return Give(fill, kBoxDefaults) && FillOf(first) == kColour; });
    CDrawing *next = comment(shown[1]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(FillOf(next), kColour) << "the next comment is made with the default";
}

/// A text style given with `flags` to a box without subordinates: the box and the default in
/// one step, the first subordinate of another such box made with the style in every field.
void textDefaultReachesTheNextNewBox(PropListDefaults &t, int flags)
{
    CZentrelView &view = *t.view;
    const auto leaf = [&](CPosition *other) -> CPosition * {
        for (CPosition *box : t.org.generator->Boxes())
            if (box != other && box->Children().empty() &&
                box->CanAddBox(CPosition::awSubordinate) &&
                view.viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(view, box)))
                return box;
        return nullptr;
    };
    CPosition *formatted = leaf(nullptr);
    ASSERT_NE(formatted, nullptr);
    t.Select(static_cast<XObj *>(static_cast<XChPosition *>(formatted)));
    // Another box without subordinates that the view shows now.
    CPosition *manager = leaf(formatted);
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(t.AllItalic(manager));
    XPropAuto<CTextStyleProp> italic(CTextStyle::mItalic);
    italic.m_font.lfItalic = 1;
    ExpectOneStepBackAndForth(t.org, QStringLiteral("Change properties, Change default properties"),
                              [&] { return t.Give(italic, flags) && t.AllItalic(formatted); });
    EXPECT_FALSE(t.AllItalic(manager)) << "a box made before keeps its texts";
    ASSERT_TRUE(pickTool(view, nmCommand::kAddSubordinate));
    clickOn(view, boxCentre(view, manager));
    QApplication::processEvents();
    ASSERT_EQ(manager->Children().size(), 1u) << "a subordinate added";
    EXPECT_TRUE(t.AllItalic(manager->Children().front().Get()))
        << "the new box's fields take the text default";
    ASSERT_TRUE(t.org.Model().Undo());
    ASSERT_TRUE(t.org.Model().Undo());
    QApplication::processEvents();
    EXPECT_FALSE(t.AllItalic(formatted)) << "one undo takes the box's texts back";
}

TEST_F(PropListDefaults, ATextStyleKeptAsTextDefaultIsEveryFieldsOfTheNextNewBox)
{
    textDefaultReachesTheNextNewBox(*this, CSelectController::flagAsDefaults |
                                               CSelectController::flagTextDefaults);
}

TEST_F(PropListDefaults, AListKeptAsEveryDefaultKeepsItsTextStyleForNewBoxesToo)
{
    textDefaultReachesTheNextNewBox(*this, CSelectController::flagAsDefaults);
}

TEST_F(PropListDefaults, ALineDefaultGivenToARectangleOnlyOrOfAnUnknownScopeKeepsNothing)
{
    CDrawing *first = Rectangle(At(0.2, 0.8));
    ASSERT_NE(first, nullptr);
    const std::uint32_t before = FillOf(first);
    Select(static_cast<XObj *>(first));
    const long steps = Steps();
    XPropAuto<CBoxStyleProp> fill = Fill();
    EXPECT_FALSE(Give(fill, CSelectController::flagAsDefaults | 5)) << "no such scope";
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(FillOf(first), before);
    // A fill kept as a line default: the rectangle takes it, no line default is kept (lines
    // have no fill), so the next rectangle is made as before.
    ASSERT_TRUE(Give(fill, kLineDefaults));
    EXPECT_EQ(FillOf(first), kColour);
    EXPECT_EQ(FillOf(Rectangle(At(0.6, 0.8))), before);
}

TEST_F(PropListDefaults, ARectanglesWiderScopeFillsTheFloatingObjectsAndNoBox)
{
    // Box Properties on a rectangle with Active sub-chart or Entire chart: every rectangle
    // takes the fill, the boxes keep theirs.
    const int scopes[] = {CSelectController::scopeSubChartAll, CSelectController::scopeChartAll};
    CPosition *box = visibleBox(*view, org.generator->Boxes());
    ASSERT_NE(box, nullptr);
    const std::uint32_t boxBefore = BoxFill(box);
    CDrawing *first = Rectangle(At(0.2, 0.8));
    CDrawing *second = Rectangle(At(0.7, 0.8));
    ASSERT_TRUE(first && second);
    const std::uint32_t before = FillOf(second);
    for (int scope : scopes) {
        SCOPED_TRACE(scope);
        Select(static_cast<XObj *>(first));
        XPropAuto<CBoxStyleProp> fill = Fill();
        ExpectOneStepBackAndForth(org, QStringLiteral("Change properties"), [&] {
            return Give(fill, scope) && FillOf(first) == kColour && FillOf(second) == kColour;
        });
        EXPECT_EQ(BoxFill(box), boxBefore) << "no box takes the rectangle's fill";
        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(FillOf(second), before);
    }
}

TEST_F(PropListDefaults, ARectanglesFillKeptAsDefaultOverAWiderScopeIsTheNextRectanglesNotABoxs)
{
    // "Default for new objects" with Active sub-chart or Entire chart while a rectangle alone
    // is selected: the default is kept for what is selected (the floating objects it formats),
    // and a new box keeps the look of its level.
    const int scopes[] = {CSelectController::scopeSubChartAll, CSelectController::scopeChartAll};
    for (int scope : scopes) {
        SCOPED_TRACE(scope);
        CDrawing *first = Rectangle(At(0.2, 0.8));
        ASSERT_NE(first, nullptr);
        const std::uint32_t before = FillOf(first);
        ASSERT_NE(before, kColour);
        Select(static_cast<XObj *>(first));
        XPropAuto<CBoxStyleProp> fill = Fill();
        const int flags =
            scope | CSelectController::flagAsDefaults | CSelectController::flagBoxDefaults;
        ExpectOneStepBackAndForth(org,
                                  QStringLiteral("Change properties, Change default properties"),
                                  [&] { return Give(fill, flags) && FillOf(first) == kColour; });
        CDrawing *next = Rectangle(At(0.6, 0.8));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(FillOf(next), kColour) << "the next rectangle is made with the default";

        CPosition *leaf = nullptr;
        for (CPosition *box : org.generator->Boxes())
            if (!leaf && box->Children().empty() && box->CanAddBox(CPosition::awSubordinate) &&
                view->viewport()->rect().adjusted(10, 10, -10, -10).contains(
                    boxCentre(*view, box)))
                leaf = box;
        ASSERT_NE(leaf, nullptr);
        ASSERT_TRUE(pickTool(*view, nmCommand::kAddSubordinate));
        clickOn(*view, boxCentre(*view, leaf));
        QApplication::processEvents();
        ASSERT_EQ(leaf->Children().size(), 1u) << "a subordinate added";
        EXPECT_NE(BoxFill(leaf->Children().front().Get()), kColour)
            << "no box default was kept";
        // The subordinate, the second rectangle, the step and the first rectangle undone.
        for (int undo = 0; undo < 4; ++undo)
            ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    }
}

} // namespace kvx::test::PropListDefaultsTest
