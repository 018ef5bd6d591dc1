// A branch pasted with what goes with it: the auxiliary lines drawn between its boxes join the
// copies (on the chart, and on a sub-chart the branch continues on, where they cannot be
// selected with the box), and its groups, assistants, comments and values arrive as they
// were, into the same chart and into another one, in the paste's one step. A sub-chart copied
// through the clipboard keeps its page.

#include "ChartOpsTestSupport.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLineFinder.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Tessarin/Chart/ChartItems.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/Copy/SubChartPaste.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kvx::test::ViewHandlersBranchPasteTest {

using EPaste = CChartPaste::EResult;
using modelchanges::NewestUndoName;

/// The lines from `a` to `b` and back.
long linesBetween(CPosition *a, CPosition *b)
{
    XPtr<XIterator> lines;
    return a && b ? kvxutils::GetAuxLines(a, b, &lines, false) : 0;
}

/// The first line from `a` to `b`; none.
XPtr<XObj> lineBetween(CPosition *a, CPosition *b)
{
    XPtr<XIterator> lines;
    XPtr<XObj> line;
    if (a && b && kvxutils::GetAuxLines(a, b, &lines, true) > 0 && lines)
        lines->Next(line);
    return line;
}

/// The auxiliary lines of the chart `org`'s first sub-chart belongs to.
long chartLineCount(const COrgModel &org)
{
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart.Get()));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    XPtr<XIterator> lines;
    long count = 0;
    if (chart && chart->GetAuxLines(&lines)) {
        XPtr<XObj> line;
        while (lines && lines->Next(line))
            ++count;
    }
    return count;
}

/// The branch of `top` as text: each box's kind and what it shows (read in a view of `model`
/// on the box's sub-chart), with its comments, depth first; across the sub-chart it goes on.
std::vector<std::string> shapeOf(CZTModel &model, CPosition *top)
{
    std::vector<std::unique_ptr<CZentrelView>> views;
    std::vector<XChSubChart *> shown;
    const auto viewOn = [&](XChSubChart *subChart) -> CZentrelView * {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == subChart)
                return views[i].get();
        shown.push_back(subChart);
        views.push_back(openToolView(model, subChart));
        return views.back().get();
    };
    std::vector<std::string> rows;
    std::vector<std::pair<CPosition *, int>> pending{{top, 0}};
    while (!pending.empty()) {
        auto [position, level] = pending.back();
        pending.pop_back();
        std::string row = std::to_string(level) + " kind " + std::to_string(position->GetKind());
        XPtr<XChSubChart> subChart;
        if (position->GetKind() != CPosition::pkGroupBox && position->GetSubChart(&subChart) &&
            subChart) {
            CZTGroupBox *node = CControllerChart::FindBox(viewOn(subChart.Get()),
                                                          static_cast<XChPosition *>(position));
            CZTBox *box = node ? node->AsBox() : nullptr;
            QString text;
            if (box)
                CopyUtils::GetContent(box, text); // a new box shows nothing yet
            row += ": " + (box ? text.simplified().toStdString() : std::string("<not shown>"));
        }
        XPtr<XIterator> drawings;
        position->GetDrawings(&drawings);
        XPtr<XObj> next;
        while (drawings && drawings->Next(next))
            if (CDrawing *drawing = CDrawing::Of(next.Get());
                drawing && drawing->Type() == CDrawing::typeComment)
                row += " +comment";
        rows.push_back(row);
        CPosition *from = position;
        XPtr<XChSubChart> continued;
        XPtr<XChPosition> subTop;
        if (position->HasBranchSubChart2() && position->GetBranchSubChart2(&continued, &subTop))
            if (CPosition *below = CPosition::Of(subTop.Get()))
                from = below;
        const auto &children = from->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (*child && !(*child)->IsDeleted())
                pending.emplace_back(child->Get(), level + 1);
    }
    return rows;
}

class ViewHandlersBranchPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        // A manager below the top with at least three subordinates shown in the view.
        for (CPosition *position : org.generator->Boxes())
            if (position->ParentBox() && position->ParentBox()->ParentBox() &&
                position->Children().size() >= 3 && Node(*view, position)) {
                manager = position;
                break;
            }
        ASSERT_NE(manager, nullptr);
        for (const XPtr<CPosition> &child : manager->Children())
            reports.push_back(child.Get());
        // A box outside the manager's branch.
        for (CPosition *position : org.generator->Boxes())
            if (position != manager && position->ParentBox() == manager->ParentBox() &&
                Node(*view, position)) {
                outside = position;
                break;
            }
        ASSERT_NE(outside, nullptr);
    }
    static CZTGroupBox *Node(CZentrelView &on, CPosition *position)
    {
        return CControllerChart::FindBox(&on, static_cast<XChPosition *>(position));
    }
    /// An auxiliary line from `a` to `b` drawn on `on`'s chart, as the line tool draws it,
    /// then given a red line of 2 points as its properties sheet gives it.
    bool Line(CZentrelView &on, CPosition *a, CPosition *b)
    {
        if (!org.Model().InsertAuxLine(nullptr, on.GetTessarin(), Node(on, a), Node(on, b), 3, 2,
                                       nullptr))
            return false;
        QApplication::processEvents();
        XPtr<XObj> line = lineBetween(a, b);
        XPropAuto<CLineStyleProp> look(CLineStyle::mColor | CLineStyle::mWidth);
        look.m_color = 0x0000ff;
        look.m_width = 2.0 / 72.0;
        return line && org.Model().ApplyObject(line.Get(), &look, 0, nullptr);
    }
    /// `boxes` and the chart's auxiliary lines (as Shift and a click add them) selected on
    /// `on`.
    void Select(CZentrelView &on, const std::vector<CPosition *> &boxes, bool withLines)
    {
        CZTElementList list;
        for (CPosition *position : boxes) {
            CZTGroupBox *node = Node(on, position);
            ASSERT_NE(node, nullptr);
            list.AddTail(node);
        }
        if (withLines)
            for (CZTAuxLine *line : on.GetTessarin()->Items().GetAuxLineList())
                if (line)
                    list.AddTail(line);
        on.SelectElements(list, true);
    }
    /// The boxes of `top`'s branch that `on` shows, `top` first, as a user selects them.
    static std::vector<CPosition *> Branch(CZentrelView &on, CPosition *top)
    {
        std::vector<CPosition *> boxes;
        std::vector<CPosition *> pending{top};
        while (!pending.empty()) {
            CPosition *at = pending.back();
            pending.pop_back();
            if (at->GetKind() != CPosition::pkGroupBox && at->GetKind() != CPosition::pkCoManager &&
                Node(on, at))
                boxes.push_back(at);
            for (const XPtr<CPosition> &child : at->Children())
                if (child && !child->IsDeleted())
                    pending.push_back(child.Get());
        }
        return boxes;
    }
    /// What is selected on the view copied, then pasted below `target` of `into`; the box
    /// pasted.
    CPosition *CopyAndPaste(CZentrelView &into, COrgModel &model, CPosition *target)
    {
        return CopyAndPaste(*view, org.Model(), into, model, target);
    }
    /// What is selected on `from` (a view of `fromModel`) copied, then pasted below `target`
    /// of `into`; the box pasted.
    CPosition *CopyAndPaste(CZentrelView &from, CZTModel &fromModel, CZentrelView &into,
                            COrgModel &model, CPosition *target)
    {
        if (CSelectEditCommands(&from, &fromModel).Copy(false) !=
            CSelectEditCommands::ECopyResult::Chart)
            return nullptr;
        Select(into, {target}, false);
        std::set<CPosition *> before;
        for (const XPtr<CPosition> &child : target->Children())
            before.insert(child.Get());
        CChartPaste paste(&into, &model.Model());
        if (paste.Paste() != EPaste::Copied)
            return nullptr;
        QApplication::processEvents();
        for (const XPtr<CPosition> &child : target->Children())
            if (child && !before.count(child.Get()))
                return child.Get();
        return nullptr;
    }
    /// The copy of `source` in the branch `copy` of the branch `from`: the box at the same
    /// place.
    static CPosition *CopyOf(CPosition *from, CPosition *copy, CPosition *source)
    {
        std::vector<std::size_t> path;
        for (CPosition *at = source; at && at != from; at = at->ParentBox()) {
            const auto &peers = at->ParentBox()->Children();
            for (std::size_t i = 0; i < peers.size(); ++i)
                if (peers[i].Get() == at)
                    path.insert(path.begin(), i);
        }
        CPosition *at = copy;
        for (std::size_t i : path)
            at = at && i < at->Children().size() ? at->Children()[i].Get() : nullptr;
        return at;
    }

    CModelTestApp app;
    CDesignedOrg org{app, 40};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, otherView;
    CPosition *manager = nullptr;
    CPosition *outside = nullptr;
    std::vector<CPosition *> reports;
};

TEST_F(ViewHandlersBranchPaste, AnAuxiliaryLineCopiedWithItsBoxesJoinsTheirCopies)
{
    // Two reports of the manager joined, and one of them to a box outside the branch.
    ASSERT_TRUE(Line(*view, reports[0], reports[2]));
    ASSERT_TRUE(Line(*view, reports[1], outside));
    XPropAuto<CAuxLineStyleProp> sourceEnds(CAuxLineStyle::AllMembers);
    XPtr<XObj> sourceLine = lineBetween(reports[0], reports[2]);
    ASSERT_TRUE(sourceLine && sourceLine->AsDataUnknown()->GetProp(&sourceEnds, false));
    struct Row
    {
        const char *into;
        bool otherChart;
    };
    for (const Row &row : {Row{"another chart", true}, Row{"its own chart", false}}) {
        SCOPED_TRACE(row.into);
        COrgModel &model = row.otherChart ? static_cast<COrgModel &>(other) : org;
        CZentrelView &into = row.otherChart ? *otherView : *view;
        CPosition *target = row.otherChart ? other.Box(1) : outside;
        const long steps = model.UndoCount();
        const long linesBefore = chartLineCount(model);
        Select(*view, Branch(*view, manager), true);
        CPosition *pasted = CopyAndPaste(into, model, target);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(model.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoName(*model.project), QStringLiteral("Paste"));
        CPosition *first = CopyOf(manager, pasted, reports[0]);
        CPosition *third = CopyOf(manager, pasted, reports[2]);
        ASSERT_TRUE(first && third) << shapeOf(model.Model(), pasted).size() << " of "
                                    << shapeOf(org.Model(), manager).size() << ": "
                                    << shapeOf(model.Model(), pasted).front();
        EXPECT_EQ(linesBetween(first, third), 1) << "the line joins the copies";
        CPosition *second = CopyOf(manager, pasted, reports[1]);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(chartLineCount(model), linesBefore + 1)
            << "one line drawn; a line to a box not copied stays behind";
        if (!row.otherChart) {
            EXPECT_EQ(linesBetween(second, outside), 0);
        }
        EXPECT_EQ(linesBetween(reports[0], reports[2]), 1) << "the source keeps its line";
        // The copy's look and sides are the source line's.
        XPtr<XObj> copied = lineBetween(first, third);
        ASSERT_TRUE(copied);
        XPropAuto<CAuxLineStyleProp> ends(CAuxLineStyle::AllMembers);
        ASSERT_TRUE(copied->AsDataUnknown()->GetProp(&ends, false));
        EXPECT_EQ(ends.m_firstEnd, sourceEnds.m_firstEnd);
        EXPECT_EQ(ends.m_secondEnd, sourceEnds.m_secondEnd);
        XPropAuto<CLineStyleProp> look(CLineStyle::mColor | CLineStyle::mWidth);
        ASSERT_TRUE(copied->AsDataUnknown()->GetProp(&look, false));
        EXPECT_EQ(look.m_color, 0x0000ffu);
        EXPECT_NEAR(look.m_width, 2.0 / 72.0, 1e-6);

        ASSERT_TRUE(model.Model().Undo());
        QApplication::processEvents();
        EXPECT_TRUE(pasted->IsDeleted()) << "one Undo takes the boxes and the line";
    }
}

TEST_F(ViewHandlersBranchPaste, TheLinesOfABranchShownOnASubChartComeWithItsBox)
{
    // The manager's reports on a sub-chart of their own, two of them joined by a line drawn
    // on the sub-chart, where the user sees it; the manager alone selected on the chart.
    const QString name = QStringLiteral("Sales");
    XPtr<XChSubChart> sales =
        org.Model().InsertSubChartBreak(static_cast<XChPosition *>(manager), 0, &name, false);
    ASSERT_TRUE(sales);
    QApplication::processEvents();
    std::unique_ptr<CZentrelView> salesView = openToolView(org.Model(), sales.Get());
    ASSERT_GE(reports.size(), 2u);
    ASSERT_TRUE(Node(*salesView, reports[0]) && Node(*salesView, reports[1]));
    ASSERT_TRUE(Line(*salesView, reports[0], reports[1]));
    struct Row
    {
        const char *into;
        bool otherChart;
    };
    for (const Row &row : {Row{"another chart", true}, Row{"its own chart", false}}) {
        SCOPED_TRACE(row.into);
        COrgModel &model = row.otherChart ? static_cast<COrgModel &>(other) : org;
        CZentrelView &into = row.otherChart ? *otherView : *view;
        Select(*view, {manager}, false);
        CPosition *pasted = CopyAndPaste(into, model, row.otherChart ? other.Box(1) : outside);
        ASSERT_NE(pasted, nullptr);
        EXPECT_TRUE(pasted->HasBranchSubChart2()) << "the branch goes on on a sub-chart";
        CPosition *first = CopyOf(manager, pasted, reports[0]);
        CPosition *second = CopyOf(manager, pasted, reports[1]);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(linesBetween(first, second), 1) << "the sub-chart's line joins the copies";
        XPtr<XObj> copied = lineBetween(first, second);
        XPropAuto<CLineStyleProp> look(CLineStyle::mColor);
        ASSERT_TRUE(copied && copied->AsDataUnknown()->GetProp(&look, false));
        EXPECT_EQ(look.m_color, 0x0000ffu);
    }
}

TEST_F(ViewHandlersBranchPaste, ThePastedSubChartTakesItsSourcesOwnPage)
{
    // The manager's branch on a sub-chart of its own, turned to the other orientation from its
    // properties.
    const QString name = QStringLiteral("Sales");
    XPtr<XChSubChart> sales =
        org.Model().InsertSubChartBreak(static_cast<XChPosition *>(manager), 0, &name, false);
    ASSERT_TRUE(sales);
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mOrientation);
    ASSERT_TRUE(sales->AsDataUnknown()->GetProp(&page, false));
    const std::int32_t turned = page.m_orientation == 2 ? 1 : 2;
    page.m_orientation = turned;
    ASSERT_TRUE(org.Model().ApplyObject(static_cast<XObj *>(sales.Get()), &page, 0, nullptr));
    XPropAuto<CSubChartStyleProp> beside(CSubChartStyle::mOrientation);
    ASSERT_TRUE(other.FirstSubChart()->AsDataUnknown()->GetProp(&beside, false));
    ASSERT_NE(beside.m_orientation, turned) << "the target's own page differs";
    // The branch's sub-chart made again on a new box of the other chart, as the paste of the
    // branch makes it from the source it reads.
    XPtr<XChPosition> box;
    ASSERT_TRUE(other.Model().InsertPosition(CZTModel::ikSubordinate,
                                             static_cast<XChPosition *>(other.Box(1)), &box, 0,
                                             true));
    {
        CZTTransaction step(&other.Model(), QStringLiteral("Paste"));
        std::set<XObj *> drawnLines;
        ASSERT_TRUE(CSubChartPaste(other.Model(), nullptr, drawnLines)
                        .Paste(manager, CPosition::Of(box.Get())));
        ASSERT_FALSE(IsFailureCode(step.End()));
    }
    XPtr<XChSubChart> made;
    ASSERT_TRUE(CPosition::Of(box.Get())->GetBranchSubChart2(&made, nullptr));
    XPropAuto<CSubChartStyleProp> copied(CSubChartStyle::mOrientation);
    ASSERT_TRUE(made->AsDataUnknown()->GetProp(&copied, false));
    EXPECT_EQ(copied.m_orientation, turned) << "the source sub-chart's page, not its parent's";
}

TEST_F(ViewHandlersBranchPaste, ASubChartCopiedThroughTheClipboardKeepsItsPage)
{
    // The manager's branch on a sub-chart of its own, given the other orientation and wider
    // margins from its properties; the manager copied with Ctrl+C and pasted into another chart.
    const QString name = QStringLiteral("Sales");
    XPtr<XChSubChart> sales =
        org.Model().InsertSubChartBreak(static_cast<XChPosition *>(manager), 0, &name, false);
    ASSERT_TRUE(sales);
    QApplication::processEvents();
    constexpr std::int32_t members = CSubChartStyle::mOrientation | CSubChartStyle::mMargins;
    XPropAuto<CSubChartStyleProp> page(members);
    ASSERT_TRUE(sales->AsDataUnknown()->GetProp(&page, false));
    page.m_orientation = page.m_orientation == 2 ? 1 : 2;
    page.m_margins = {1.25, 0.75, 1.5, 0.5};
    ASSERT_TRUE(org.Model().ApplyObject(static_cast<XObj *>(sales.Get()), &page, 0, nullptr));
    XPropAuto<CSubChartStyleProp> target(members);
    ASSERT_TRUE(other.FirstSubChart()->AsDataUnknown()->GetProp(&target, false));
    ASSERT_NE(target.m_orientation, page.m_orientation) << "the target's own page differs";

    Select(*view, {manager}, false);
    CPosition *pasted = CopyAndPaste(*otherView, other, other.Box(1));
    ASSERT_NE(pasted, nullptr);
    XPtr<XChSubChart> made;
    ASSERT_TRUE(pasted->GetBranchSubChart2(&made, nullptr) && made);
    XPropAuto<CSubChartStyleProp> copied(members);
    ASSERT_TRUE(made->AsDataUnknown()->GetProp(&copied, false));
    EXPECT_EQ(copied.m_orientation, page.m_orientation) << "the source sub-chart's orientation";
    for (int side = 0; side < 4; ++side)
        EXPECT_DOUBLE_EQ(copied.m_margins[side], page.m_margins[side]) << "margin " << side;
}

TEST_F(ViewHandlersBranchPaste, GroupsAssistantsCommentsAndValuesArriveAsTheyWere)
{
    CPosition *top = manager;
    std::vector<CPosition *> below;
    for (CPosition *box : Branch(*view, top))
        if (box != top && box->ParentBox() == top)
            below.push_back(box);
    ASSERT_GE(below.size(), 2u);
    // Given what users give branches: an assistant, two boxes grouped left, a comment.
    XPtr<XChPosition> made;
    ASSERT_TRUE(org.Model().InsertPosition(CZTModel::ikAssistant, static_cast<XChPosition *>(top),
                                           &made, 0, true));
    QApplication::processEvents();
    {
        CZTElementList grouped;
        grouped.AddTail(Node(*view, below[0]));
        grouped.AddTail(Node(*view, below[1]));
        ASSERT_TRUE(org.Model().DoGroupAction(grouped, gafGroupLeft));
    }
    QApplication::processEvents();
    CZTGroupBox *commented = Node(*view, below[1]);
    ASSERT_TRUE(commented && commented->AsBox());
    XPtr<XObj> comment;
    ASSERT_TRUE(org.Model().InsertComment(commented->AsBox(), view->GetTessarin(), &comment));
    QApplication::processEvents();
    const std::vector<std::string> shape = shapeOf(org.Model(), top);
    std::set<std::string> kinds;
    bool commentShown = false;
    for (const std::string &row : shape) {
        kinds.insert(row.substr(row.find("kind"), 6));
        commentShown = commentShown || row.find("+comment") != std::string::npos;
        ASSERT_EQ(row.find("<not shown>"), std::string::npos) << row;
    }
    for (const char *kind : {"kind 3", "kind 6"})
        EXPECT_TRUE(kinds.count(kind)) << "the branch holds a box of " << kind;
    EXPECT_TRUE(commentShown);

    struct Row
    {
        const char *into;
        bool otherChart;
    };
    for (const Row &row : {Row{"another chart", true}, Row{"its own chart", false}}) {
        SCOPED_TRACE(row.into);
        COrgModel &model = row.otherChart ? static_cast<COrgModel &>(other) : org;
        CZentrelView &into = row.otherChart ? *otherView : *view;
        Select(*view, Branch(*view, top), false);
        CPosition *pasted = CopyAndPaste(into, model, row.otherChart ? other.Box(1) : outside);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(shapeOf(model.Model(), pasted), shape);
    }
}

TEST_F(ViewHandlersBranchPaste, ACoManagerBranchArrivesAsItWas)
{
    // A designed organisation with co-manager branches.
    COrgModel managed(app, 300, COrgGenerator::EShape::Organisation,
                      COrgGenerator::EDesign::Default, true);
    ASSERT_TRUE(managed.built);
    ASSERT_GT(managed.generator->CoManagerBranchCount(), 0);
    std::unique_ptr<CZentrelView> source =
        openToolView(managed.Model(), managed.FirstSubChart().Get());
    // A box whose subordinates manage together: its first child stands for their group.
    CPosition *top = nullptr;
    for (CPosition *position : managed.generator->Boxes()) {
        const auto &children = position->Children();
        if (!children.empty() && children.front() &&
            children.front()->GetKind() == CPosition::pkCoManager && Node(*source, position)) {
            top = position;
            break;
        }
    }
    ASSERT_NE(top, nullptr);
    const std::vector<std::string> shape = shapeOf(managed.Model(), top);
    std::set<std::string> kinds;
    for (const std::string &row : shape) {
        kinds.insert(row.substr(row.find("kind"), 6));
        ASSERT_EQ(row.find("<not shown>"), std::string::npos) << row;
    }
    for (const char *kind : {"kind 1", "kind 2"})
        ASSERT_TRUE(kinds.count(kind)) << "the branch holds a box of " << kind;
    Select(*source, Branch(*source, top), false);
    CPosition *pasted =
        CopyAndPaste(*source, managed.Model(), *otherView, other, other.Box(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(shapeOf(other.Model(), pasted), shape);
}

} // namespace kvx::test::ViewHandlersBranchPasteTest
