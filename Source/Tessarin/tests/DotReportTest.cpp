// Dot-report boxes of a generated organisation whose dotted rings are made through the chart's
// own ring edits: the walk around a ring (and its end where the ring breaks off), the list
// lines and their stable case-insensitive order, the size of the list, the symbol row kept per
// chart and marked by a measured box, and the place of an unplaced connector label.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDotReport.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::DotReportTest {

using Shape = COrgGenerator::EShape;

constexpr int ringLinkField = 150;

CTessarinAttr listAttributes()
{
    CTessarinAttr attributes;
    attributes.m_includeShowManagers = true;
    return attributes;
}

class DotReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        page = dynamic_cast<CChart *>(org.generator->Charts().front());
        ASSERT_NE(page, nullptr);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
            },
            wfHidden | wfCollapsed, &boxes);
        ASSERT_GE(boxes.size(), 10u);
    }

    /// `joining` joins the ring of `member` (a ring of two when `member` is in none).
    void join(CZTBox *member, CZTBox *joining)
    {
        const std::int32_t ids[2] = {std::int32_t(member->GetRecord()->GetID()),
                                     std::int32_t(joining->GetRecord()->GetID())};
        CDoingScope step(org.project.Get());
        page->SetFieldValue(ringLinkField, ids, 0);
    }
    void leave(CZTBox *member) { join(member, member); }

    void setChartStyle(const CChartStyle &values)
    {
        XPropAuto<CChartStyleProp> style(values.m_members);
        static_cast<CChartStyle &>(style) = values;
        CDoingScope step(org.project.Get());
        page->SetProp(&style);
    }
    void setListFields(XObj *first, XObj *second)
    {
        CChartStyle style(CChartStyle::mDottedReferences | CChartStyle::mDottedReportType);
        style.m_firstDottedReference = XPtr<XObj>(first);
        style.m_secondDottedReference = XPtr<XObj>(second);
        style.m_dottedReportType = CChartStyle::drtAlphabetical;
        setChartStyle(style);
    }
    XObj *field(int index) const
    {
        return static_cast<XChFieldDef *>(org.generator->Fields().Fields()[index]);
    }
    /// The display text the change descriptions read of a person's value of field `index`;
    /// empty when the person holds none.
    static QString personText(XChPosition *box, int index, const COrgGenerator &generator)
    {
        XPtr<CFieldVal> value;
        QString text;
        if (track_info_model::PersonFieldValue(track_info_model::PersonOfBox(CPosition::Of(box)),
                                               int(generator.Fields().Fields()[index]->GetId()),
                                               &value) &&
            value)
            track_info_model::DisplayTextOf(value.Get(), text);
        return text;
    }
    /// A box whose parent is a box (not the chart's root), from the end of the list.
    CZTBox *boxBelowABox(int skip = 0) const
    {
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->GetParent() && (*it)->GetParent()->AsBox() && skip-- == 0)
                return *it;
        return nullptr;
    }

    CGeneratedChart org{40, Shape::Organisation, true, 7, COrgGenerator::EDesign::Default};
    CChart *page = nullptr;
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
};

TEST_F(DotReport, TheRingIsWalkedInOrderFromEveryMember)
{
    CZTBox *a = boxes[1], *b = boxes[4], *c = boxes[7];
    EXPECT_FALSE(a->IsDotReport()) << "in no ring";
    EXPECT_EQ(CZTBoxDottedRing(*a).GetAllDottedCount(), 0);
    EXPECT_EQ(CZTBoxDottedRing(*a).GetNextDottedPosition(0), nullptr);

    join(a, b);
    join(b, c);
    const struct
    {
        CZTBox *from;
        std::vector<CZTBox *> others;
    } rows[] = {{a, {b, c}}, {b, {c, a}}, {c, {a, b}}};
    for (const auto &row : rows) {
        EXPECT_TRUE(row.from->IsDotReport());
        EXPECT_EQ(CZTBoxDottedRing(*row.from).GetAllDottedCount(), int(row.others.size()));
        for (std::size_t i = 0; i < row.others.size(); ++i)
            EXPECT_EQ(CZTBoxDottedRing(*row.from).GetNextDottedPosition(int(i)),
                      row.others[i]->GetRecord())
                << i;
        EXPECT_EQ(CZTBoxDottedRing(*row.from).GetNextDottedPosition(int(row.others.size())),
                  nullptr);
        EXPECT_EQ(CZTBoxDottedRing(*row.from).GetNextDottedPosition(-1), nullptr);
    }
    EXPECT_FALSE(boxes[2]->IsDotReport()) << "a box outside the ring";

    // Members leave one by one until the last one is alone: then it reports to nobody.
    leave(c);
    EXPECT_EQ(CZTBoxDottedRing(*a).GetAllDottedCount(), 1);
    leave(b);
    EXPECT_FALSE(a->IsDotReport());
    EXPECT_EQ(CZTBoxDottedRing(*a).GetAllDottedCount(), 0);
}

TEST_F(DotReport, AMemberHeadingASubChartWalksTheSameRing)
{
    // A box whose branch continues on a sub-chart of its own heads that sub-chart too; seen
    // from there, the other member still lies in the main sub-chart and is answered itself.
    CZTBox *member = nullptr;
    for (CZTBox *box : boxes)
        if (box != boxes.front() && box->GetParent() && box->GetParent()->AsBox() &&
            box->CountChildren() > 1) {
            member = box;
            break;
        }
    ASSERT_NE(member, nullptr);
    CZTBox *other = boxes.front();
    join(member, other);
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(ExactCast<CPosition>(member->GetRecord())->CreateSubChart(&linked, true));
    }
    CTessarin below(linked.Get());
    below.Init();
    CZTGroupBox *head = below.Finder().FindBox(member->GetRecord()->GetID(), wfHidden);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->AsBox(), nullptr);
    EXPECT_TRUE(head->AsBox()->IsDotReport());
    EXPECT_EQ(CZTBoxDottedRing(*head->AsBox()).GetAllDottedCount(), 1);
    EXPECT_EQ(CZTBoxDottedRing(*head->AsBox()).GetNextDottedPosition(0), other->GetRecord());
    EXPECT_EQ(CZTBoxDottedRing(*head->AsBox()).GetNextDottedPosition(1), nullptr);
}

TEST_F(DotReport, ListLinesNameTheSuperiorsOfTheOtherMembers)
{
    CZTBox *top = boxes.front();
    ASSERT_EQ(top->GetParent(), chart.GetRootGroupBox());
    CZTBox *under = boxBelowABox(0);
    CZTBox *other = boxBelowABox(1);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(other, nullptr);
    // The ring: other, top, under. From `other`, the lines are those of top and under.
    join(other, top);
    join(top, under);
    constexpr int firstName = 0, surname = 1;
    setListFields(field(firstName), field(surname));
    XChPosition *superior = under->GetParent()->AsBox()->GetRecord();
    const QString first = personText(superior, firstName, *org.generator);
    const QString second = personText(superior, surname, *org.generator);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    QStringList lines;
    CZTBoxDottedRing(*other).GetAllDottedPositions(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Report to Root") << "the top box reports to the chart's root";
    EXPECT_EQ(lines[1], first + ", " + second);

    // One list field only; then a first field the superior holds no value of.
    setListFields(nullptr, field(surname));
    lines.clear();
    CZTBoxDottedRing(*other).GetAllDottedPositions(lines);
    EXPECT_EQ(lines.value(1), second);
    int missing = -1;
    for (int index = 10; index < 20 && missing < 0; ++index)
        if (personText(superior, index, *org.generator).isEmpty())
            missing = index;
    ASSERT_GE(missing, 0) << "the superior holds every field";
    setListFields(field(missing), field(surname));
    lines.clear();
    CZTBoxDottedRing(*other).GetAllDottedPositions(lines);
    EXPECT_EQ(lines.value(1), second) << "no leading \", \"";
    // Without chart nothing is listed.
    CZTBox loose(nullptr, nullptr, other->GetRecord(), 1);
    lines.clear();
    CZTBoxDottedRing(loose).GetAllDottedPositions(lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(DotReportSort, NamesSortStablyIgnoringCase)
{
    const struct
    {
        QStringList names;
        QStringList sorted;
        std::vector<int> order;
    } rows[] = {
        {{"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}, {1, 2, 0}},
        {{"b", "B", "a", "A", "b"}, {"a", "A", "b", "B", "b"}, {2, 3, 0, 1, 4}},
        {{}, {}, {}},
        {{"only"}, {"only"}, {0}},
    };
    for (const auto &row : rows) {
        QStringList names = row.names;
        std::vector<int> order{9, 9};
        CZTBoxDottedRing::SortStrings(names, order);
        EXPECT_EQ(names, row.sorted) << row.names.join(',').toStdString();
        EXPECT_EQ(order, row.order) << row.names.join(',').toStdString();
    }
    // A long list against neighbour exchanges, which keep equal names in their order.
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names.append(QString(QChar(u'a' + (i * 7) % 26)) + (i % 3 ? "x" : "X"));
    QStringList expected = names;
    std::vector<int> expectedOrder(names.size());
    for (int i = 0; i < int(names.size()); ++i)
        expectedOrder[i] = i;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < int(expected.size()); ++i)
            if (QString::compare(expected[i], expected[i + 1], Qt::CaseInsensitive) > 0) {
                expected.swapItemsAt(i, i + 1);
                std::swap(expectedOrder[i], expectedOrder[i + 1]);
                swapped = true;
            }
    }
    std::vector<int> order;
    CZTBoxDottedRing::SortStrings(names, order);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(DotReport, AlphabeticOrderCarriesTheRingIndexes)
{
    CZTBox *a = boxes[3];
    std::vector<CZTBox *> ring{boxBelowABox(0), boxBelowABox(1), boxBelowABox(2)};
    for (CZTBox *box : ring)
        join(a, box);
    setListFields(field(1), nullptr); // surnames
    QStringList lines;
    CZTBoxDottedRing(*a).GetAllDottedPositions(lines);
    ASSERT_EQ(lines.size(), 3);
    QStringList sorted = lines;
    std::vector<int> order;
    CZTBoxDottedRing::SortStrings(sorted, order);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CZTBoxDottedRing(*a).GetAlphabeticOrder(i), order[i]);
        EXPECT_EQ(lines[CZTBoxDottedRing(*a).GetAlphabeticOrder(i)], sorted[i]);
    }
    EXPECT_EQ(CZTBoxDottedRing(*a).GetAlphabeticOrder(3), 3);
    EXPECT_EQ(CZTBoxDottedRing(*a).GetAlphabeticOrder(17), 17);
}

TEST_F(DotReport, TheListIsMeasuredLineByLine)
{
    CTessarinAttr attributes = listAttributes();
    CTessarin lists(org.subChart.Get(), &attributes);
    lists.Init();
    CZTBox *a = lists.Finder().FindBox(boxes[3]->GetRecord(), wfHidden)->AsBox();
    CZTBox *b = lists.Finder().FindBox(boxBelowABox(0)->GetRecord(), wfHidden)->AsBox();
    CZTBox *c = lists.Finder().FindBox(boxBelowABox(1)->GetRecord(), wfHidden)->AsBox();
    join(a, b);
    join(a, c);

    a->DotReport().SetDottedLineAreaSize();
    EXPECT_EQ(a->GetDottedLineAreaSize(), CDSize()) << "the chart shows dotted reports as lines";

    setListFields(field(0), field(1));
    a->DotReport().SetDottedLineAreaSize();
    QStringList lines;
    CZTBoxDottedRing(*a).GetAllDottedPositions(lines);
    ASSERT_EQ(lines.size(), 2);
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    ASSERT_TRUE(page->GetProp(&text, false));
    CTextStyle bold = text;
    bold.m_font.lfWeight = 700;
    const CDSize header = CTextDrawing::GetTextSize("Also reports to:", bold, 0);
    double width = header.cx, height = std::max(header.cy, 0.1);
    for (const QString &line : lines) {
        const CDSize size = CTextDrawing::GetTextSize(line, text, 0);
        width = std::max(width, size.cx);
        height += std::max(size.cy, 0.1);
    }
    EXPECT_NEAR(a->GetDottedLineAreaSize().cx, width + 0.15, 1e-9);
    EXPECT_NEAR(a->GetDottedLineAreaSize().cy, height + 1.0 / 18, 1e-9);
    EXPECT_NEAR(lists.Flags().GetDotReportHeaderHeight(), std::max(header.cy, 0.1), 1e-9);

    // The rows: as wide as the list in the middle of a wider box, from the top of the list
    // area (above the symbol row) below the header.
    a->SetPosition(1, 1);
    a->SetAdjustedSize(CDSize(width + 2, 3));
    double left = 0, right = 0;
    const CDRect rows = a->DotReport().GetDotReportRect(&left, &right);
    const CDRect inner = a->GetInnerRect(nullptr);
    EXPECT_DOUBLE_EQ(left, inner.left);
    EXPECT_DOUBLE_EQ(right, inner.right);
    EXPECT_NEAR(rows.Width(), a->GetDottedLineAreaSize().cx, 1e-9);
    EXPECT_NEAR(rows.left - inner.left, inner.right - rows.right, 1e-9);
    const double listTop =
        a->SymbolGeometry().GetSymbolPoint(false, CZTBox::stCollapse, nullptr).y -
        a->GetControlStringSize(false);
    EXPECT_NEAR(rows.top, listTop + lists.Flags().GetDotReportHeaderHeight(), 1e-9);
    EXPECT_NEAR(rows.bottom, listTop + a->GetDottedLineAreaSize().cy - 1.0 / 72, 1e-9);

    // Lines and header lower than a tenth of an inch count a tenth.
    {
        XPropAuto<CTextStyleProp> tiny(CTextStyle::AllMembers);
        static_cast<CTextStyle &>(tiny) = text;
        tiny.m_font.lfHeight = -3;
        CDoingScope step(org.project.Get());
        page->SetProp(&tiny);
    }
    leave(c);
    a->DotReport().SetDottedLineAreaSize();
    EXPECT_NEAR(a->GetDottedLineAreaSize().cy, 0.1 + 0.1 + 1.0 / 18, 1e-9);
    EXPECT_NEAR(lists.Flags().GetDotReportHeaderHeight(), 0.1, 1e-9);

    // A box in no ring has no list.
    leave(b);
    a->DotReport().SetDottedLineAreaSize();
    EXPECT_EQ(a->GetDottedLineAreaSize(), CDSize());
}

TEST_F(DotReport, TheSymbolRowIsKeptPerChart)
{
    CZTBox *parent = nullptr, *leaf = nullptr;
    for (CZTBox *box : boxes) {
        if (!parent && box->HasChilds())
            parent = box;
        if (!leaf && !box->HasChilds())
            leaf = box;
    }
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(leaf, nullptr);
    const double symbol = 9.0 / CChartUnits::GetDCResolution().cy;
    EXPECT_DOUBLE_EQ(parent->GetControlStringSize(true), symbol);
    EXPECT_DOUBLE_EQ(leaf->GetControlStringSize(true), symbol) << "the same for every box";
    EXPECT_DOUBLE_EQ(chart.Settings().GetControlStripHeight(), symbol);

    // A parent in a chart that collapses branches needs the row; a leaf does not.
    EXPECT_TRUE(parent->SymbolGeometry().IsControlString(true));
    EXPECT_DOUBLE_EQ(parent->GetControlStringSize(false), symbol);
    EXPECT_FALSE(leaf->SymbolGeometry().IsControlString(true));
    EXPECT_DOUBLE_EQ(leaf->GetControlStringSize(false), 0);

    // A drill shown as a symbol inside the box needs the row; one outside it does not.
    CChartStyle arrows(CChartStyle::mArrowStyle);
    arrows.m_arrowStyle = casInside3;
    setChartStyle(arrows);
    leaf->SetDownDrill(true);
    EXPECT_TRUE(leaf->SymbolGeometry().IsControlString(true));
    EXPECT_DOUBLE_EQ(leaf->GetControlStringSize(false), symbol);
    arrows.m_arrowStyle = casOutside0;
    setChartStyle(arrows);
    EXPECT_FALSE(leaf->SymbolGeometry().IsControlString(true));
    leaf->SetDownDrill(false);

    // A dot-report box without a list shows the dotted-report symbol in the row.
    join(leaf, parent);
    EXPECT_TRUE(leaf->SymbolGeometry().IsControlString(true));
    EXPECT_TRUE(leaf->SymbolGeometry().IsControlString(false));
    EXPECT_DOUBLE_EQ(leaf->GetControlStringSize(false), symbol);

    // Symbol sizes: 9 by 9, the dotted-report symbol 13 by 9, in inches at the resolution.
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    EXPECT_EQ(leaf->GetSymbolRectSize(CZTBox::stDotReport), CDSize(13.0 / dpi.cx, 9.0 / dpi.cy));
    EXPECT_EQ(leaf->GetSymbolRectSize(CZTBox::stCollapse), CDSize(9.0 / dpi.cx, 9.0 / dpi.cy));
    const CViewInfo twice(2.0);
    EXPECT_EQ(CZTBoxSymbolGeometry::GetSymbolPixelSize(&twice, CZTBox::stDotReport),
              (zt::platform::Size{27, 19}));
}

TEST_F(DotReport, ABoxShowingItsListMarksTheSymbolRowOfItsLevel)
{
    CTessarinAttr attributes = listAttributes();
    CTessarin lists(org.subChart.Get(), &attributes);
    lists.Init();
    std::vector<CZTBox *> all;
    lists.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
        },
        wfHidden | wfCollapsed, &all);
    int deepest = 0;
    for (CZTBox *box : all)
        deepest = std::max(deepest, box->GetLevel());
    std::vector<CZTBox *> bottom;
    for (CZTBox *box : all) {
        if (box->GetLevel() == deepest)
            bottom.push_back(box);
    }
    ASSERT_FALSE(bottom.empty());
    auto levelMarked = [&lists, &bottom] {
        CLayoutInfo info;
        info.InitAdjustedInfo(lists.GetLevelCount());
        for (CZTBox *box : bottom)
            box->Sizing().NoteSizeIn(info);
        return info.IsLevelControlString(bottom.front()->Sizing().GetLevelIndex());
    };
    EXPECT_FALSE(levelMarked()) << "the lowest boxes have no branch, drill or ring";

    // In a ring whose list the chart shows, the box has its list area and no symbol of its
    // own, yet its level keeps the row.
    CZTBox *member = bottom.front();
    join(member, all.front());
    setListFields(field(0), field(1));
    member->DotReport().SetDottedLineAreaSize();
    ASSERT_GT(member->GetDottedLineAreaSize().cy, 0);
    EXPECT_FALSE(member->SymbolGeometry().IsControlString(true));
    EXPECT_TRUE(member->SymbolGeometry().IsControlString(false));
    EXPECT_TRUE(levelMarked());

    leave(member);
    member->DotReport().SetDottedLineAreaSize();
    EXPECT_FALSE(levelMarked()) << "out of the ring";
}

TEST_F(DotReport, AMeasuredBoxMarksItsLevelAsItsSymbolRowIsShown)
{
    // The measuring answers whether the row is shown from what it worked out with the row's
    // heights; the box asked afterwards answers the same, through each edit of its ring.
    CTessarinAttr attributes = listAttributes();
    CTessarin lists(org.subChart.Get(), &attributes);
    lists.Init();
    std::vector<CZTBox *> all;
    lists.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(node->AsBox());
        },
        wfHidden | wfCollapsed, &all);
    CZTBox *parent = nullptr, *leaf = nullptr;
    for (CZTBox *box : all) {
        if (!parent && box->HasChilds() && box->GetParent())
            parent = box;
        if (!leaf && !box->HasChilds())
            leaf = box;
    }
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(leaf, nullptr);
    auto measuredMark = [&lists](CZTBox *box) {
        CLayoutInfo info;
        info.InitAdjustedInfo(lists.GetLevelCount());
        box->Layout(&info);
        return info.IsLevelControlString(box->Sizing().GetLevelIndex());
    };
    enum class EEdit { None, JoinParent, ShowList, Leave };
    struct SRow
    {
        const char *why;
        CZTBox *box;
        EEdit edit; ///< made before the box is measured
        bool shown;
        bool list; ///< whether the measuring gave the box its list's area
    };
    const std::vector<SRow> rows = {
        {"a leaf in no ring", leaf, EEdit::None, false, false},
        {"a parent in a chart collapsing branches", parent, EEdit::None, true, false},
        {"a ring member without a list", leaf, EEdit::JoinParent, true, false},
        {"a ring member showing its list", leaf, EEdit::ShowList, true, true},
        {"out of the ring again", leaf, EEdit::Leave, false, false},
    };
    for (const SRow &row : rows) {
        switch (row.edit) {
        case EEdit::None: break;
        case EEdit::JoinParent: join(row.box, parent); break;
        case EEdit::ShowList: setListFields(field(0), field(1)); break;
        case EEdit::Leave: leave(row.box); break;
        }
        EXPECT_EQ(measuredMark(row.box), row.shown) << row.why;
        EXPECT_EQ(row.box->SymbolGeometry().IsControlString(false), row.shown) << row.why;
        EXPECT_EQ(row.box->GetDottedLineAreaSize().cy > 0, row.list) << row.why;
    }
}

TEST_F(DotReport, AnUnplacedConnectorLabelSitsBesideTheBox)
{
    CZTBox *box = boxBelowABox(0);
    ASSERT_NE(box, nullptr);
    box->SetPosition(2, 3);
    box->SetAdjustedSize(CDSize(1, 0.5));
    CDRect rect;
    EXPECT_FALSE(box->DotReport().GetConnectorLabelRect(rect)) << "no labels";

    XPtr<CDrawing> drawing;
    CChart::NewDrawing request;
    request.out = &drawing;
    request.binding = box->GetRecord();
    ASSERT_GE(page->AddDrawing(request), 0);
    auto *label = new CZTLineLabel(drawing.Get(), &chart);
    chart.LineLabels().AddLineLabel(label);
    EXPECT_FALSE(box->DotReport().GetConnectorLabelRect(rect))
        << "the chart has no connector labels";
    chart.LineLabels().SetConnectorLabelsFlag();

    label->SetRect(CDRect(4, 5, 4.4, 5.2));
    ASSERT_TRUE(box->DotReport().GetConnectorLabelRect(rect));
    EXPECT_EQ(rect, CDRect(4, 5, 4.4, 5.2)) << "placed labels stay";

    // Unplaced: 0.4 wide and 0.2 high around the origin, moved to the label's centre.
    const CDRect unplaced(-0.2, -0.1, 0.2, 0.1);
    constexpr double gap = 7.0 / 72;
    const struct
    {
        std::int32_t orientation;
        CDPoint centre;
    } rows[] = {
        {coDown, {2.5, 3 - 0.1 - gap}},
        {coRight, {2 - 0.2 - gap, 3.25}},
        {coLeft, {3 + 0.2 + gap, 3.25}},
        {3, {2.5, 3.5 + 0.1 + gap}},
    };
    for (const auto &row : rows) {
        CChartStyle style(CChartStyle::mOrientation);
        style.m_orientation = row.orientation;
        setChartStyle(style);
        chart.Outline().OpenLayoutRun();
        chart.Outline().CloseLayoutRun();
        label->SetRect(unplaced);
        ASSERT_TRUE(box->DotReport().GetConnectorLabelRect(rect));
        CDRect expected = unplaced;
        expected.OffsetRect(row.centre);
        EXPECT_NEAR(rect.left, expected.left, 1e-12) << row.orientation;
        EXPECT_NEAR(rect.top, expected.top, 1e-12) << row.orientation;
        EXPECT_NEAR(rect.right, expected.right, 1e-12) << row.orientation;
        EXPECT_NEAR(rect.bottom, expected.bottom, 1e-12) << row.orientation;
    }
}

} // namespace kvx::test::DotReportTest
