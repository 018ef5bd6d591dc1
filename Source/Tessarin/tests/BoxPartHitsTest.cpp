// What a point hits on the parts of a box, in charts made with the engine's own edits and laid
// out by the chart: a field whose definition is marked as a link beside a plain field, the
// drill arrow of a box that opens a sub-chart (with and without drill labels), the up drill
// of a top box named an additional drill, co-boxes that answer only on their collapse
// symbol, and the head part and the records of a multi-record box, with the insertions a
// point over a record means.

#include "BoxSizingSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace kvx::test::BoxPartHitsTest {

using boxsizing::boxesOf;
using Shape = COrgGenerator::EShape;

CDPoint centreOf(const CDRect &rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

/// The chart's answer at a point with detail, through the chart's own hit test.
struct CAnswer
{
    bool hit = false;
    CZTElement *element = nullptr;
    int type = -1;
    int innerType = -1;
    CZTBox *record = nullptr;
    CZTLabel *label = nullptr;
    bool link = false;
};

CAnswer answerAt(CTessarin &chart, const CDPoint &point, CViewInfo *view,
                 int flags = hitTestDefaultFlags)
{
    CHitTestInfo info;
    CHitTestFilter filter(flags, hitTestDetailLevel);
    CAnswer answer;
    answer.hit = chart.HitTest(point, info, view, &filter);
    answer.element = info.m_element;
    if (CElHitTestInfo *detail = info.GetDetail()) {
        answer.type = detail->GetType();
        answer.link = detail->IsLink();
        if (auto *box = dynamic_cast<CBoxHitTestInfo *>(detail))
            answer.label = box->m_element;
        if (auto *record = dynamic_cast<CMRBChildHitTestInfo *>(detail)) {
            answer.record = record->m_record;
            answer.innerType = record->m_innerType;
        }
    }
    return answer;
}

using boxsizing::layOutWithContent;

/// Sets members of the chart style of the organisation's first chart, as one user's step.
void setChartStyle(CGeneratedChart &org, const CChartStyle &values)
{
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    XPropAuto<CChartStyleProp> style(values.m_members);
    style.CopyMemberValues(values, values.m_members);
    CDoingScope step(org.project.Get());
    page->SetProp(&style);
}

// ---- Link fields -------------------------------------------------------------------------

class LinkFieldHits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
        // The surname becomes a hyperlink field, as the field definitions dialog marks it.
        CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
        XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
        flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        {
            CDoingScope step(sized.org.project.Get());
            surname->SetProp(&flag);
        }
        layOutWithContent(chart);
        for (CZTBox *each : boxesOf(chart))
            if (!box && each->GetPositionKind() == zpkBox && findFields(each))
                box = each;
        ASSERT_NE(box, nullptr) << "a box showing both fields";
    }

    /// The surname and department fields of `of`'s content; false unless both are there.
    bool findFields(CZTBox *of)
    {
        surnameField = departmentField = nullptr;
        CZTBoxLayoutInfo *info = of->GetBoxLayoutInfo();
        if (!info)
            return false;
        const long surnameId =
            long(sized.org.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        const long departmentId =
            long(sized.org.generator->Fields().Fields()[COrgFields::departmentField]->GetId());
        for (CZTBoxElement *element : info->GetElementList()) {
            auto *field = element && element->GetType() == zteField
                              ? static_cast<CZTField *>(element)
                              : nullptr;
            if (!field || field->GetTextSize().cx <= 0 || field->GetTextSize().cy <= 0)
                continue;
            if (field->GetID() == surnameId)
                surnameField = field;
            else if (field->GetID() == departmentId)
                departmentField = field;
        }
        return surnameField && departmentField;
    }

    boxsizing::CSizedOrganisation sized{12, Shape::Organisation, 4};
    CTessarin chart{sized.org.subChart.Get()};
    CZTBox *box = nullptr;
    CZTField *surnameField = nullptr;
    CZTField *departmentField = nullptr;
};

// Fields selected while the fields are worked on answer for the box that holds them: it is
// the active and the hot box, the box list with field boxes holds it once, the selection holds
// text fields, and a new layout (which makes the fields anew) must keep the selection.
TEST_F(LinkFieldHits, SelectedFieldsAnswerForTheBoxThatHoldsThem)
{
    CZTSelection selection(CZTSelection::stFields);
    CViewInfo view(1.0, &selection);
    CHitTestFilter fieldsToo(hitTestDefaultFlags | zteField, hitTestDetailLevel);
    for (CZTField *field : {surnameField, departmentField}) {
        const CAnswer answer = answerAt(chart, centreOf(box->GetFieldRect(field)), &view,
                                        fieldsToo.m_flags);
        ASSERT_EQ(answer.label, field);
        selection.AddElement(answer.label);
    }
    EXPECT_EQ(selection.GetActiveElement(), departmentField);
    EXPECT_EQ(selection.GetActiveBox(), box);
    EXPECT_EQ(selection.GetHotBox(), box);
    EXPECT_TRUE(selection.HasTextFields());
    EXPECT_TRUE(selection.HasTextAnywhere());
    EXPECT_FALSE(selection.HasDateTimeFields());
    EXPECT_FALSE(selection.HasPictureFields());
    CZTBoxList boxes;
    EXPECT_FALSE(selection.GetBoxList(boxes, false));
    EXPECT_TRUE(selection.GetBoxList(boxes, true));
    EXPECT_EQ(boxes.GetCount(), 1);
    EXPECT_TRUE(boxes.HasBox(box));
    CViewUpdateInfo layout;
    layout.m_layoutInfo.m_scopeMask = 1;
    EXPECT_TRUE(selection.IsNeedSave(&layout));
    selection.SetSelectionType(CZTSelection::stElements);
    EXPECT_EQ(selection.GetActiveBox(), nullptr) << "a field is no box of its own";
    EXPECT_EQ(selection.AnalizeSelectionObjects(0), CZTSelection::amOther);
}

TEST_F(LinkFieldHits, AFieldMarkedAsALinkAnswersAsALinkAndAPlainFieldAsText)
{
    EXPECT_TRUE(box->IsLinkFields()) << "measuring the link field marked its box";
    EXPECT_TRUE(surnameField->IsLinkField());
    EXPECT_FALSE(departmentField->IsLinkField());
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    struct Row
    {
        CZTField *field;
        int type;
        bool link;
    };
    for (const Row &row : {Row{surnameField, htLink, true}, Row{departmentField, htText, false}}) {
        const CDRect rect = box->GetFieldRect(row.field);
        const CAnswer answer = answerAt(chart, centreOf(rect), &view);
        ASSERT_TRUE(answer.hit);
        EXPECT_EQ(answer.element, box);
        EXPECT_EQ(answer.type, row.type);
        EXPECT_EQ(answer.link, row.link);
        EXPECT_EQ(answer.label, row.field);
        // The field's right edge lies outside it (half-open).
        const CAnswer edge = answerAt(chart, CDPoint(rect.right, centreOf(rect).y), &view);
        EXPECT_NE(edge.label, row.field);
    }
    // While pictures inside boxes are selected a link field is no hit of its own.
    selection.SetSelectionType(CZTSelection::stPictureFields);
    std::unique_ptr<CElHitTestInfo> picture(box->CreateElHitTestInfo(
        centreOf(box->GetFieldRect(surnameField)), htBody, &view));
    auto *detail = dynamic_cast<CBoxHitTestInfo *>(picture.get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetType(), htBody);
    EXPECT_EQ(detail->m_element, nullptr);
}

TEST_F(LinkFieldHits, AFieldNoLongerMarkedAnswersAsTextAgain)
{
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
    flag.m_flags = 0;
    {
        CDoingScope step(sized.org.project.Get());
        surname->SetProp(&flag);
    }
    CTessarin again(sized.org.subChart.Get());
    layOutWithContent(again);
    CZTBox *same = nullptr;
    for (CZTBox *each : boxesOf(again))
        if (each->GetRecord() == box->GetRecord())
            same = each;
    ASSERT_NE(same, nullptr);
    EXPECT_FALSE(same->IsLinkFields());
    ASSERT_TRUE(findFields(same));
    const CAnswer answer = answerAt(again, centreOf(same->GetFieldRect(surnameField)), nullptr);
    EXPECT_EQ(answer.element, same);
    EXPECT_EQ(answer.type, htText);
    EXPECT_FALSE(answer.link);
}

// ---- Drill arrows ------------------------------------------------------------------------

/// A measured chart in which one box opens a sub-chart of its own (the user's "make
/// sub-chart" of the box).
class DrillHits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poAutoWidth | poAutoHeight); }));
        // A box below the top that has subordinates of its own.
        for (CPosition *position : sized.org.generator->Boxes())
            if (!opening && position != sized.org.generator->Boxes().front() &&
                position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).size() >= 2)
                opening = position;
        ASSERT_NE(opening, nullptr);
        {
            CDoingScope step(sized.org.project.Get());
            ASSERT_TRUE(opening->CreateSubChart(&linked, true));
        }
        ASSERT_TRUE(linked);
        layOut();
    }

    void layOut()
    {
        layOutWithContent(chart);
        down = dynamic_cast<CZTBox *>(chart.Finder().Find(opening, false));
    }

    boxsizing::CSizedOrganisation sized{16, Shape::Organisation, 6};
    CTessarin chart{sized.org.subChart.Get()};
    CPosition *opening = nullptr;
    XPtr<XChSubChart> linked;
    CZTBox *down = nullptr;
};

TEST_F(DrillHits, TheArrowAnswersTheDrillHalfOpen)
{
    ASSERT_NE(down, nullptr);
    ASSERT_TRUE(down->IsDownDrill());
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    const CDRect arrow = down->SymbolGeometry().GetDrillRect(false, &view);
    ASSERT_GT(arrow.Width(), 0);
    ASSERT_GT(arrow.Height(), 0);
    const CDPoint middle = centreOf(arrow);
    ASSERT_FALSE(down->GetRect(false).PtInRect(middle)) << "the arrow lies outside the box";
    const CAnswer answer = answerAt(chart, middle, &view);
    EXPECT_TRUE(answer.hit);
    EXPECT_EQ(answer.element, down);
    EXPECT_EQ(answer.type, htDownDrill);
    // The top-left corner is in, the far edges are out.
    EXPECT_EQ(answerAt(chart, arrow.TopLeft(), &view).type, htDownDrill);
    for (const CDPoint &edge : {CDPoint(arrow.right, middle.y), CDPoint(middle.x, arrow.bottom)}) {
        if (down->GetRect(false).PtInRect(edge))
            continue;
        const CAnswer outside = answerAt(chart, edge, &view);
        EXPECT_FALSE(outside.element == down && outside.type == htDownDrill)
            << "at " << edge.x << "," << edge.y;
    }
    // Asking for boxes only: the drill arrow is part of its box; without a view too.
    EXPECT_EQ(answerAt(chart, middle, &view, zteBox).element, down);
    EXPECT_EQ(answerAt(chart, middle, nullptr).type, htDownDrill);
    // A box that opens nothing has no arrow.
    for (CZTBox *each : boxesOf(chart))
        EXPECT_EQ(each->IsDownDrill(), each == down);
}

TEST_F(DrillHits, TheTopBoxNamedAnAdditionalDrillAnswersTheUpDrill)
{
    // The top box listed among the positions with an additional drill (the chart setting the
    // program stores in the project): having no box above, it leads up.
    CPosition *top = sized.org.generator->Boxes().front();
    const std::int32_t ids[] = {std::int32_t(top->GetID())};
    XVariant value;
    value.SetBytes(std::uint32_t(sizeof ids), ids);
    ProjectOf(static_cast<XObj *>(sized.org.project.Get()))
        ->Parameters()
        .SetParamValue(1277, -1, value);
    layOut();
    auto *topBox = dynamic_cast<CZTBox *>(chart.Finder().Find(top, false));
    ASSERT_NE(topBox, nullptr);
    ASSERT_TRUE(topBox->IsUpDrill());
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    const CDRect arrow = topBox->SymbolGeometry().GetDrillRect(true, &view);
    ASSERT_GT(arrow.Width(), 0);
    ASSERT_GT(arrow.Height(), 0);
    const CDPoint middle = centreOf(arrow);
    ASSERT_FALSE(topBox->GetRect(false).PtInRect(middle));
    const CAnswer answer = answerAt(chart, middle, &view);
    EXPECT_EQ(answer.element, topBox);
    EXPECT_EQ(answer.type, htUpDrill);
    EXPECT_NE(answerAt(chart, CDPoint(arrow.right, middle.y), &view).type, htUpDrill);
    // The box that opens a sub-chart keeps its down drill beside it.
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(
        answerAt(chart, centreOf(down->SymbolGeometry().GetDrillRect(false, &view)), &view).type,
        htDownDrill);
}

TEST_F(DrillHits, TheLabelsCountOnlyWhileTheChartStyleShowsThem)
{
    CChartStyle named(CChartStyle::mDrillLabelType);
    named.m_drillLabelType = CChartStyle::dltNameThenNumber;
    setChartStyle(sized.org, named);
    layOut();
    ASSERT_NE(down, nullptr);
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    CChartStyle style(CChartStyle::AllMembers);
    style.m_drillLabelType = CChartStyle::dltNameThenNumber;
    std::vector<CDPoint> onLabels;
    for (const bool second : {false, true}) {
        const CDRect label = down->SymbolGeometry().GetDrillLabelRect(false, &view, style, second);
        if (label.Width() <= 0 || label.Height() <= 0)
            continue;
        onLabels.push_back(centreOf(label));
        const CAnswer answer = answerAt(chart, centreOf(label), &view);
        EXPECT_EQ(answer.element, down) << "label line " << second;
        EXPECT_EQ(answer.type, htDownDrill) << "label line " << second;
    }
    ASSERT_FALSE(onLabels.empty()) << "the labels take room beside the arrow";

    // Without labels the same points are no drill hits.
    CChartStyle none(CChartStyle::mDrillLabelType);
    none.m_drillLabelType = CChartStyle::dltNone;
    setChartStyle(sized.org, none);
    layOut();
    for (const CDPoint &point : onLabels) {
        const CAnswer answer = answerAt(chart, point, &view);
        EXPECT_NE(answer.type, htDownDrill) << point.x << "," << point.y;
    }
}

// ---- Co-boxes ----------------------------------------------------------------------------

TEST(CoBoxHits, ACoBoxIsHitOnlyOnAVisibleCollapseSymbol)
{
    CGeneratedChart org(250, Shape::Organisation, false, 9, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Some branches laid out with co-managers, as the branch style command sets them.
    const auto &positions = org.generator->Boxes();
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        for (std::size_t at = 2; at < positions.size(); at += 23)
            if (XChPosition::ChildrenOf(positions[at]).size() > 1)
                edit.SetBranchStyle(positions[at], PositionStyleCode::coManagerStyle, -1);
    }
    CTessarin chart(org.subChart.Get());
    layOutWithContent(chart);
    CZTSelection selection;
    int tested = 0, withSymbol = 0;
    for (CZTBox *box : boxesOf(chart)) {
        if (box->GetPositionKind() != zpkCoBox || box->IsHidden())
            continue;
        const CDRect rect = box->GetRect(false);
        if (rect.Width() <= 0 || rect.Height() <= 0)
            continue;
        ++tested;
        for (const double zoom : {1.0, 0.25}) {
            CViewInfo view(zoom, &selection);
            const bool shown = box->SymbolGeometry().IsSymbolRectVisible(&view, CZTBox::stCollapse);
            const CDRect symbol = box->SymbolGeometry().GetSymbolRect(&view, CZTBox::stCollapse);
            // Anywhere in the box off the symbol: not this box.
            const CDPoint corner(rect.left + 1e-4, rect.bottom - 1e-4);
            if (!symbol.PtInRect(corner)) {
                EXPECT_FALSE(box->PtIn(corner, &view));
                EXPECT_NE(answerAt(chart, corner, &view).element, box);
            }
            const CDPoint onSymbol = centreOf(symbol);
            EXPECT_EQ(box->PtIn(onSymbol, &view), shown && rect.PtInRect(onSymbol));
            if (shown && rect.PtInRect(onSymbol)) {
                ++withSymbol;
                const CAnswer answer = answerAt(chart, onSymbol, &view);
                EXPECT_EQ(answer.element, box);
                EXPECT_TRUE(answer.type == htExpand || answer.type == htCollapse) << answer.type;
            }
        }
    }
    EXPECT_GT(tested, 0) << "the organisation shows co-boxes";
    EXPECT_GT(withSymbol, 0) << "some co-box shows its symbol at zoom 1";
}

// ---- Multi-record boxes ------------------------------------------------------------------

/// Three leaves of one manager shown as the records of one box (the user's edit), on a layout
/// whose second row is a sub-box showing the surname (the records' part), laid out with every
/// box and record measured from its content.
class RecordBoxHits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sized.ready);
        ASSERT_TRUE(sized.ApplyTeamOverSurname());
        std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*sized.org.generator);
        ASSERT_EQ(members.size(), 3u);
        recordboxes::MakeOneRecordBox(sized.org.project.Get(), *sized.org.generator, members);
        chart = std::make_unique<CTessarin>(sized.org.subChart.Get());
        layOutWithContent(*chart);
        head = dynamic_cast<CZTBox *>(chart->Finder().Find(members.front(), false));
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(head->IsMultiRecord());
        for (CZTBox *record : head->GetMRBChildList())
            records.push_back(record);
        ASSERT_EQ(records.size(), 2u);
    }

    /// The field a record shows (the surname of the sub-box's layout); null without one.
    static CZTField *fieldOf(CZTBox &record)
    {
        CZTBoxLayoutInfo *info = record.GetBoxLayoutInfo();
        if (!info)
            return nullptr;
        for (CZTBoxElement *element : info->GetElementList())
            if (element && element->GetType() == zteField)
                return static_cast<CZTField *>(element);
        return nullptr;
    }

    boxsizing::CSizedOrganisation sized{60, Shape::Organisation, 2};
    std::unique_ptr<CTessarin> chart;
    CZTBox *head = nullptr;
    std::vector<CZTBox *> records;
};

TEST_F(RecordBoxHits, TheHeadPartOfAMultiRecordBoxAnswersWithTheHeadAsItsRecord)
{
    const CDRect headPart = head->Rects().GetFirstSubBoxRect();
    ASSERT_GT(headPart.Width(), 0);
    ASSERT_GT(headPart.Height(), 0);
    const CDRect rect = head->GetRect(false);
    ASSERT_TRUE(rect.PtInRect(centreOf(headPart))) << "the head part lies in the head box";

    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    const CAnswer answer = answerAt(*chart, centreOf(headPart), &view);
    EXPECT_TRUE(answer.hit);
    EXPECT_EQ(answer.element, head);
    EXPECT_EQ(answer.type, htRecord);
    EXPECT_EQ(answer.record, head);
    // Above the head part (the layout's first row) the box answers for itself.
    const CAnswer above = answerAt(*chart, CDPoint(centreOf(headPart).x, rect.top + 1e-3), &view);
    EXPECT_EQ(above.element, head);
    EXPECT_NE(above.type, htRecord);
    // While records are selected, the head box's frame is its head part.
    CZTSelection recordSelection(CZTSelection::stInnerBoxes);
    CSelectionInfo frame(&recordSelection);
    ASSERT_TRUE(head->GetSelInfo(frame));
    EXPECT_EQ(frame.m_rect, headPart);
}

TEST_F(RecordBoxHits, EachRecordAnswersForItselfWithTheFieldUnderThePoint)
{
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    const CDRect headPart = head->Rects().GetFirstSubBoxRect();
    const CDRect rect = head->GetRect(false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        CZTBox &record = *records[i];
        const CDRect own = record.GetRect(false);
        ASSERT_GT(own.Width(), 0) << "record " << i << " was measured";
        ASSERT_GT(own.Height(), 0) << "record " << i;
        EXPECT_TRUE(rect.PtInRect(centreOf(own))) << "record " << i << " lies in its head box";
        EXPECT_FALSE(headPart.PtInRect(centreOf(own))) << "record " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(records[j]->GetRect(false).PtInRect(centreOf(own))) << i << " on " << j;
        CZTField *field = fieldOf(record);
        ASSERT_NE(field, nullptr) << "record " << i;
        const CDRect fieldRect = record.GetFieldRect(field);
        ASSERT_GT(fieldRect.Width(), 0) << "record " << i;
        ASSERT_TRUE(own.PtInRect(centreOf(fieldRect))) << "record " << i;

        // Asked of the head box: a record hit naming the record, the field as its inner part.
        std::unique_ptr<CElHitTestInfo> made(
            head->CreateElHitTestInfo(centreOf(fieldRect), htBody, &view));
        auto *detail = dynamic_cast<CMRBChildHitTestInfo *>(made.get());
        ASSERT_NE(detail, nullptr) << "record " << i;
        EXPECT_EQ(detail->GetType(), htRecord);
        EXPECT_EQ(detail->m_record, &record);
        EXPECT_EQ(detail->m_innerType, htText);
        EXPECT_EQ(detail->m_element, field);
        EXPECT_EQ(detail->m_elementRect, fieldRect);
        // Beside the field, still in the record: the record with nothing inside.
        const CDPoint beside(own.right - 1e-4, own.bottom - 1e-4);
        if (!fieldRect.PtInRect(beside)) {
            made.reset(head->CreateElHitTestInfo(beside, htBody, &view));
            detail = dynamic_cast<CMRBChildHitTestInfo *>(made.get());
            ASSERT_NE(detail, nullptr) << "record " << i;
            EXPECT_EQ(detail->m_record, &record);
            EXPECT_EQ(detail->m_innerType, htBody);
            EXPECT_EQ(detail->m_element, nullptr);
        }

        // Asked of the chart: record boxes come before their head box.
        const CAnswer answer = answerAt(*chart, centreOf(fieldRect), &view);
        EXPECT_TRUE(answer.hit) << "record " << i;
        EXPECT_EQ(answer.element, &record);
        EXPECT_EQ(answer.type, htText);
        EXPECT_EQ(answer.label, field);

        // While records are selected, a record's frame is its own rectangle.
        CZTSelection recordSelection(CZTSelection::stInnerBoxes);
        CSelectionInfo frame(&recordSelection);
        ASSERT_TRUE(record.GetSelInfo(frame));
        EXPECT_EQ(frame.m_kind, CSelectionInfo::wholeBoxMark);
        EXPECT_EQ(frame.m_rect, own);
    }
}

TEST_F(RecordBoxHits, RecordsTakeInsertionsBeforeInTheirUpperHalfAndAfterInTheLowerHalf)
{
    using Action = CZTBoxDropRules::EDropAction;
    struct Row
    {
        double fx, fy;
        Action action;
    };
    const Row rows[] = {
        {0.0, 0.0, Action::daBeforeUpper},  {0.9, 0.3, Action::daBeforeUpper},
        {0.5, 0.5, Action::daBeforeUpper},  {0.1, 0.51, Action::daAfterLower},
        {0.99, 0.99, Action::daAfterLower}, {1.0, 0.5, Action::daNone},
        {0.5, 1.0, Action::daNone},
    };
    auto pointIn = [](const CDRect &r, double fx, double fy) {
        return CDPoint(r.left + r.Width() * fx, r.top + r.Height() * fy);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        CZTBox &record = *records[i];
        const CDRect own = record.GetRect(false);
        ASSERT_GT(own.Height(), 0) << "record " << i;
        EXPECT_FALSE(CZTBoxDropRules(record).IsInsertMRBChildEnable());
        for (const Row &row : rows) {
            const CDPoint point = pointIn(own, row.fx, row.fy);
            EXPECT_EQ(CZTBoxDropRules(record).GetDropAction(point, false), row.action)
                << "record " << i << " at " << row.fx << "," << row.fy;
            // Left out, the record rules give way to the plain ones.
            const Action plain = CZTBoxDropRules(record).GetDropAction(point, true);
            EXPECT_NE(plain, Action::daBeforeUpper);
            EXPECT_NE(plain, Action::daAfterLower);
        }
    }
    // The head box in sub-box mode: the halves of its head part decide for the whole box.
    const CDRect headPart = head->Rects().GetFirstSubBoxRect();
    const CDRect rect = head->GetRect(false);
    const CZTBoxDropRules rules(*head);
    ASSERT_TRUE(rules.IsInsertMRBChildEnable());
    head->SetSubboxMode(true);
    const double middle = headPart.top + headPart.Height() / 2;
    const double x = centreOf(rect).x;
    EXPECT_EQ(rules.GetDropAction(CDPoint(x, rect.top), false), Action::daBeforeUpper);
    EXPECT_EQ(rules.GetDropAction(CDPoint(x, middle), false), Action::daBeforeUpper);
    EXPECT_EQ(rules.GetDropAction(CDPoint(x, middle + 1e-3), false), Action::daAfterLower);
    EXPECT_EQ(rules.GetDropAction(CDPoint(x, rect.bottom - 1e-4), false), Action::daAfterLower);
    EXPECT_EQ(rules.GetDropAction(CDPoint(rect.right, middle), false), Action::daNone);
    head->SetSubboxMode(false);
    EXPECT_EQ(rules.GetDropAction(CDPoint(x, rect.top), false), Action::daNewRecord);
}

TEST_F(RecordBoxHits, ARecordOverALinkFieldAnswersAsALinkThoughItsOwnTypeIsTheRecord)
{
    CZTSelection selection;
    CViewInfo view(1.0, &selection);
    for (const bool marked : {false, true}) {
        if (marked) {
            // The surname becomes a hyperlink field, as the field definitions dialog marks it.
            CFieldDef *surname =
                sized.org.generator->Fields().Fields()[COrgFields::surnameField];
            XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
            flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
            {
                CDoingScope step(sized.org.project.Get());
                surname->SetProp(&flag);
            }
            // The edit makes the chart's elements again: the head box is found anew.
            XChPosition *position = head->GetRecord();
            layOutWithContent(*chart);
            head = dynamic_cast<CZTBox *>(chart->Finder().Find(position, false));
            ASSERT_NE(head, nullptr);
            ASSERT_TRUE(head->IsMultiRecord());
        }
        CZTBox &record = *head->GetMRBChildList().GetHead();
        CZTField *field = fieldOf(record);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsLinkField(), marked);
        const CDPoint point = centreOf(record.GetFieldRect(field));
        std::unique_ptr<CElHitTestInfo> made(head->CreateElHitTestInfo(point, htBody, &view));
        auto *detail = dynamic_cast<CMRBChildHitTestInfo *>(made.get());
        ASSERT_NE(detail, nullptr) << "marked " << marked;
        EXPECT_EQ(detail->GetType(), htRecord);
        EXPECT_EQ(detail->m_innerType, marked ? htLink : htText);
        EXPECT_EQ(detail->IsLink(), marked);
    }
}

} // namespace kvx::test::BoxPartHitsTest
