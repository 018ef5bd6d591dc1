// Boxes pasted with the sub-charts their branches continue on: a box copied with its own
// sub-chart arrives opening a sub-chart too, with what the clipboard holds of it (its floating
// objects among them), named after the source's sub-chart (with "_Copy" and the first free
// number where the name is taken), all in the paste's one step.

#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/Copy/SubChartPaste.h"
#include "ZentrelClient/Model/XPropList.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace kvx::test::ViewHandlersSubChartPasteTest {

using EPaste = CChartPaste::EResult;
using modelchanges::NewestUndoName;

/// The names of the sub-charts of `subChart`'s chart, in the chart's order.
std::vector<QString> subChartNames(XChSubChart *subChart)
{
    std::vector<QString> names;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    XPtr<XIterator> all;
    if (chart)
        chart->GetSubCharts(&all);
    XPtr<XObj> next;
    while (all && all->Next(next)) {
        QString name;
        if (CSubChart *each = CSubChart::Of(next.Get()); each && each->GetSubChartName(&name))
            names.push_back(name);
    }
    return names;
}

/// The floating objects of `subChart` (none: 0).
std::size_t drawingsOf(XChSubChart *subChart)
{
    std::size_t count = 0;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XPtr<XIterator> all;
    if (own)
        own->GetDrawings(&all);
    XPtr<XObj> next;
    while (all && all->Next(next))
        count += CDrawing::Of(next.Get()) ? 1 : 0;
    return count;
}

/// The number of boxes of `top`'s branch, `top` and the boxes of its sub-charts included.
std::size_t boxesOf(CPosition *top)
{
    if (!top)
        return 0;
    std::size_t count = 1;
    // A branch that continues on a sub-chart: the subordinates of the sub-chart's top.
    CPosition *from = top;
    XPtr<XChSubChart> subChart;
    XPtr<XChPosition> subTop;
    if (top->HasBranchSubChart2() && top->GetBranchSubChart2(&subChart, &subTop))
        if (CPosition *continued = CPosition::Of(subTop.Get()))
            from = continued;
    for (const XPtr<CPosition> &child : from->Children())
        count += child && child->GetKind() != CPosition::pkGroupBox ? boxesOf(child.Get()) : 0;
    return count;
}

/// One box of a branch: its level below the branch's top and the text it shows, "2: text".
using SBranchRow = std::string;

/// The boxes of `top`'s branch, first to last as a depth-first walk meets them, across the
/// sub-charts the branch continues on; each read in a view of `model` on the box's sub-chart.
std::vector<SBranchRow> rowsOf(CZTModel &model, CPosition *top)
{
    std::map<XChSubChart *, std::unique_ptr<CZentrelView>> views;
    const auto textOf = [&](CPosition *position) {
        XPtr<XChSubChart> subChart;
        if (!position->GetSubChart(&subChart) || !subChart)
            return QStringLiteral("<no sub-chart>");
        std::unique_ptr<CZentrelView> &shown = views[subChart.Get()];
        if (!shown)
            shown = openToolView(model, subChart.Get());
        QString text;
        CZTGroupBox *node =
            CControllerChart::FindBox(shown.get(), static_cast<XChPosition *>(position));
        CZTBox *box = node ? node->AsBox() : nullptr;
        if (!box || !CopyUtils::GetContent(box, text))
            return QStringLiteral("<not shown>");
        return text;
    };
    std::vector<SBranchRow> rows;
    std::vector<std::pair<CPosition *, int>> pending{{top, 0}};
    while (!pending.empty()) {
        auto [position, level] = pending.back();
        pending.pop_back();
        rows.push_back(std::to_string(level) + ": " + textOf(position).simplified().toStdString());
        CPosition *from = position;
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> subTop;
        if (position->HasBranchSubChart2() && position->GetBranchSubChart2(&subChart, &subTop))
            if (CPosition *continued = CPosition::Of(subTop.Get()))
                from = continued;
        const auto &children = from->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (*child && (*child)->GetKind() != CPosition::pkGroupBox && !(*child)->IsDeleted())
                pending.emplace_back(child->Get(), level + 1);
    }
    return rows;
}

TEST(SubChartCopyName, TheFirstFreeNameIsTaken)
{
    const QString copy = QStringLiteral("_Copy");
    struct Row
    {
        const char *name;
        std::vector<QString> taken;
        const char *expected;
    };
    const Row rows[] = {
        {"Sales", {QStringLiteral("Chart")}, "Sales"},
        {"Sales", {QStringLiteral("Sales")}, "Sales_Copy"},
        {"Sales", {QStringLiteral("Sales"), QStringLiteral("SALES_copy")}, "Sales_Copy2"},
        {"Sales",
         {QStringLiteral("sales"), QStringLiteral("Sales_Copy"), QStringLiteral("Sales_Copy2")},
         "Sales_Copy3"},
        {"Sales", {QStringLiteral("Sales_Copy")}, "Sales"},
        // A number past the chart's count of sub-charts, or not a number, marks nothing.
        {"Sales", {QStringLiteral("Sales"), QStringLiteral("Sales_Copy9")}, "Sales_Copy"},
        {"Sales",
         {QStringLiteral("Sales"), QStringLiteral("Sales_Copy"), QStringLiteral("Sales_Copyx")},
         "Sales_Copy2"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(CSubChartPaste::CopyName(QString::fromLatin1(row.name), row.taken,
                                           int(row.taken.size()) + 1, copy),
                  QString::fromLatin1(row.expected));
    }
}

class ViewHandlersSubChartPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(other.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        otherView = openToolView(other.Model(), other.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        // A manager whose subordinates go on a sub-chart of their own, as Insert Sub-chart
        // Break makes it.
        for (CPosition *position : org.generator->Boxes())
            if (position->ParentBox() && position->ParentBox()->ParentBox() &&
                position->Children().size() >= 2) {
                manager = position;
                break;
            }
        ASSERT_NE(manager, nullptr);
        branchBoxes = boxesOf(manager);
        ASSERT_GE(branchBoxes, 3u);
        const QString name = QStringLiteral("Sales");
        sales = org.Model().InsertSubChartBreak(static_cast<XChPosition *>(manager), 0, &name,
                                                false);
        ASSERT_TRUE(sales);
        // A text on the sub-chart, as the text tool makes it.
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeFreeText;
        style.m_rect = CDRect(0.5, 0.5, 1.5, 1.0);
        CXPropList defaults;
        defaults.AddTail(&style);
        ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, sales.Get(), nullptr, 0));
        QApplication::processEvents();
        ASSERT_TRUE(manager->HasBranchSubChart2());
        ASSERT_EQ(boxesOf(manager), branchBoxes) << "the branch goes on the sub-chart";
        branchRows = rowsOf(org.Model(), manager);
        ASSERT_EQ(branchRows.size(), branchBoxes);
        for (const SBranchRow &row : branchRows)
            ASSERT_EQ(row.find('<'), std::string::npos) << "every box shows its fields: " << row;
    }
    void Select(CZentrelView &on, CPosition *position)
    {
        CZTElementList list;
        CZTGroupBox *box = CControllerChart::FindBox(&on, static_cast<XChPosition *>(position));
        ASSERT_NE(box, nullptr);
        list.AddTail(box);
        on.SelectElements(list, true);
    }
    /// The manager copied, then pasted below `target` of `into`; the box pasted.
    CPosition *CopyAndPaste(CZentrelView &into, COrgModel &model, CPosition *target)
    {
        Select(*view, manager);
        if (CSelectEditCommands(view.get(), &org.Model()).Copy(false) !=
            CSelectEditCommands::ECopyResult::Chart)
            return nullptr;
        Select(into, target);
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

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    CDesignedOrg other{app, 12};
    std::unique_ptr<CZentrelView> view, otherView;
    CPosition *manager = nullptr;
    XPtr<XChSubChart> sales;
    std::size_t branchBoxes = 0;
    std::vector<SBranchRow> branchRows;
};

TEST_F(ViewHandlersSubChartPaste, AnotherChartGainsTheSubChartInOneStepUndoneWhole)
{
    const std::vector<QString> namesBefore = subChartNames(other.FirstSubChart().Get());
    const long steps = other.UndoCount();
    CPosition *pasted = CopyAndPaste(*otherView, other, other.Box(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(other.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*other.project), QStringLiteral("Paste"));
    EXPECT_TRUE(pasted->HasBranchSubChart2()) << "the branch continues on a sub-chart";
    XPtr<XChSubChart> continued;
    ASSERT_TRUE(pasted->GetBranchSubChart2(&continued, nullptr));
    EXPECT_EQ(drawingsOf(continued.Get()), 1u) << "the sub-chart's text came along";
    // The whole branch, the sub-chart's boxes among them (their names and levels are compared
    // by the cut below, which opens views on the sub-chart).
    EXPECT_EQ(boxesOf(pasted), branchBoxes);
    std::vector<QString> expected = namesBefore;
    expected.push_back(QStringLiteral("Sales"));
    EXPECT_EQ(subChartNames(other.FirstSubChart().Get()), expected) << "its name is free here";

    ASSERT_TRUE(other.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(subChartNames(other.FirstSubChart().Get()), namesBefore) << "one Undo takes all";
}

TEST_F(ViewHandlersSubChartPaste, InItsOwnChartTheCopyTakesTheFirstFreeCopyName)
{
    const std::vector<QString> namesBefore = subChartNames(org.FirstSubChart().Get());
    const auto inBranch = [this](CPosition *position) {
        for (CPosition *at = position; at; at = at->ParentBox())
            if (at == manager)
                return true;
        return false;
    };
    CPosition *target = nullptr;
    for (CPosition *position : org.generator->Boxes())
        if (position->ParentBox() && !inBranch(position) &&
            CControllerChart::FindBox(view.get(), position)) {
            target = position;
            break;
        }
    ASSERT_NE(target, nullptr);
    for (const char *name : {"Sales_Copy", "Sales_Copy2"}) {
        SCOPED_TRACE(name);
        CPosition *pasted = CopyAndPaste(*view, org, target);
        ASSERT_NE(pasted, nullptr);
        EXPECT_TRUE(pasted->HasBranchSubChart2());
        const std::vector<QString> names = subChartNames(org.FirstSubChart().Get());
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), QString::fromLatin1(name));
        EXPECT_EQ(rowsOf(org.Model(), pasted), branchRows) << "the whole branch";
    }
    EXPECT_EQ(subChartNames(org.FirstSubChart().Get()).size(), namesBefore.size() + 2);
}

TEST_F(ViewHandlersSubChartPaste, ACutBranchPastedIntoAnotherChartLosesNoBox)
{
    Select(*view, manager);
    ASSERT_TRUE(CSelectEditCommands(view.get(), &org.Model()).Cut());
    QApplication::processEvents();
    ASSERT_TRUE(manager->IsDeleted());
    CPosition *target = other.Box(1);
    Select(*otherView, target);
    std::set<CPosition *> before;
    for (const XPtr<CPosition> &child : target->Children())
        before.insert(child.Get());
    CChartPaste paste(otherView.get(), &other.Model());
    ASSERT_EQ(paste.Paste(), EPaste::Copied);
    QApplication::processEvents();
    CPosition *pasted = nullptr;
    for (const XPtr<CPosition> &child : target->Children())
        if (child && !before.count(child.Get()))
            pasted = child.Get();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(rowsOf(other.Model(), pasted), branchRows);
}

TEST_F(ViewHandlersSubChartPaste, TheClipboardsChartHoldsTheWholeBranchForANewDocument)
{
    // Paste As New Document opens the clipboard's chart as it is.
    Select(*view, manager);
    ASSERT_EQ(CSelectEditCommands(view.get(), &org.Model()).Copy(false),
              CSelectEditCommands::ECopyResult::Chart);
    CSrvItemSpecInfo spec;
    std::unique_ptr<CScratchDocument> copied =
        CChartPaste::ReadChart(QGuiApplication::clipboard()->mimeData(), spec);
    ASSERT_NE(copied, nullptr);
    CSubChart *top = CSubChart::Of(static_cast<XObj *>(
        CScratchDocument::TopSubChart(copied->GetXProject())));
    ASSERT_NE(top, nullptr);
    CPosition *box = nullptr;
    std::vector<CPosition *> pending{top->Root()};
    while (!pending.empty() && !box) {
        CPosition *at = pending.back();
        pending.pop_back();
        if (!at)
            continue;
        if (at->HasBranchSubChart2())
            box = at;
        for (const XPtr<CPosition> &child : at->Children())
            pending.push_back(child.Get());
    }
    ASSERT_NE(box, nullptr) << "the copied box opens its sub-chart";
    EXPECT_EQ(rowsOf(copied->Model(), box), branchRows);
}

} // namespace kvx::test::ViewHandlersSubChartPasteTest
