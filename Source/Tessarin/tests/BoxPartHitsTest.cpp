// What a point hits on the parts of a box, in charts made with the engine's own edits and laid
// out by the chart: a field whose definition is marked as a link beside a plain field, the
// drill arrows of a box that opens a sub-chart and of that sub-chart's top box (with and
// without drill labels), co-boxes that answer only on their collapse symbol, and the records
// of a multi-record box.

#include "BoxSizingSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxHitTestInfo.h"
#include "Tessarin/ChartSelection.h"
#include "Tessarin/HitTestInfo.h"
#include "Tessarin/SelectionInfo.h"
#include "Tessarin/ViewInfo.h"

#include <gtest/gtest.h>

#include <memory>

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

/// The chart's tree made and laid out with every box measured from its content.
void layOutWithContent(CTessarin &chart)
{
    chart.Init();
    CLayoutInfo info;
    boxsizing::measureChart(chart, info);
    chart.LayOutOutline(&info);
}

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

TEST_F(LinkFieldHits, AFieldMarkedAsALinkAnswersAsALinkAndAPlainFieldAsText)
{
    EXPECT_TRUE(box->IsLinkFields()) << "measuring the link field marked its box";
    EXPECT_TRUE(surnameField->IsLinkField());
    EXPECT_FALSE(departmentField->IsLinkField());
    CChartSelection selection;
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
    selection.SetSelectionType(3);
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

} // namespace kvx::test::BoxPartHitsTest
