// The starting designs of a new project: the drawing defaults and the field-category
// defaults, what they hold, how older file versions see them, and that a project read from
// stored records keeps exactly what was stored.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DrawingDefaults.h"
#include "Corvalin/Designs/FieldCtgDefaults.h"
#include "Corvalin/Designs/SubChartDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ProjectPeers.h"
#include "ProjectTestSupport.h"
#include "SubChartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ProjectDesignFillsTest {

namespace {

CDesignMap *mapOf(XObj *holder, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->AsDataUnknown()->FindChild(ciDesignMap, id, &found) || !found)
        return nullptr;
    return dynamic_cast<CDesignMap *>(found->AsDataUnknown());
}

std::vector<int> listIdsOf(CDesignMap &map)
{
    std::vector<int> ids;
    XPtr<XIterator> lists;
    map.GetChildren(ciDesignList, &lists);
    XPtr<XObj> each;
    while (lists && lists->Next(each) && each)
        ids.push_back(each->AsDataUnknown()->GetId());
    return ids;
}

std::vector<int> kindsOf(CDesignList &list)
{
    std::vector<int> kinds;
    XPtr<XIterator> items;
    list.GetChildren(ciDesignItem, &items);
    XPtr<XObj> each;
    while (items && items->Next(each) && each)
        kinds.push_back(each->AsDataUnknown()->GetId());
    return kinds;
}

template <class Style> const Style *styleIn(CDesignMap &map, int listId, EXProperty kind)
{
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!map.FindList(listId, &list) || !list->FindItem(kind, &item))
        return nullptr;
    return dynamic_cast<const Style *>(item->HeldProp());
}

CDesignItem *itemIn(CDesignMap &map, int listId, EXProperty kind)
{
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!map.FindList(listId, &list) || !list->FindItem(kind, &item))
        return nullptr;
    return item.Get(); // the list keeps it
}

/// The members the item offers for change, as its property hands them out.
std::int32_t changeableIn(CDesignMap &map, int listId, EXProperty kind)
{
    CDesignItem *item = itemIn(map, listId, kind);
    XProperty *made = nullptr;
    if (!item || !XCreateProp(&made, kind) || !made)
        return -1;
    XPtr<XProperty> property;
    property.Attach(made);
    return item->GetProp(property.Get(), false) ? property->GetApplicableMembers() : -1;
}

std::vector<int> sorted(const int *ids, int count)
{
    std::vector<int> all(ids, ids + count);
    std::sort(all.begin(), all.end());
    return all;
}

class ProjectDesignFills : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = AttachedProject();
        ASSERT_TRUE(project);
        drawings = mapOf(project.Get(), ciDrawing);
        categories = mapOf(project.Get(), ciProject);
        ASSERT_NE(drawings, nullptr);
        ASSERT_NE(categories, nullptr);
    }

    XPtr<CProject> project;
    CDesignMap *drawings = nullptr;
    CDesignMap *categories = nullptr;
};

} // namespace

TEST_F(ProjectDesignFills, TheProjectsDefaultsAreMapsOfTheirOwnClassesStoredAsPlainMaps)
{
    EXPECT_NE(dynamic_cast<CDrawingDefaults *>(drawings), nullptr);
    EXPECT_NE(dynamic_cast<CFieldCtgDefaults *>(categories), nullptr);
    EXPECT_EQ(drawings->GetClassId(), ciDesignMap);
    EXPECT_EQ(categories->GetClassId(), ciDesignMap);
}

TEST_F(ProjectDesignFills, NineDrawingListsHoldTheKindsOfTheirTypes)
{
    const int *ids = nullptr;
    const int count = XGetDrawingListIds(&ids);
    EXPECT_EQ(listIdsOf(*drawings), sorted(ids, count));
    ASSERT_EQ(listIdsOf(*drawings).size(), 9u);
    for (int type : listIdsOf(*drawings)) {
        SCOPED_TRACE(type);
        const int *kinds = nullptr;
        const int kindCount = XGetDrawingPropIds(&kinds, type);
        XPtr<CDesignList> list;
        ASSERT_TRUE(drawings->FindList(type, &list));
        EXPECT_EQ(kindsOf(*list), sorted(kinds, kindCount));
    }
    XPtr<CDesignList> label;
    ASSERT_TRUE(drawings->FindList(CDrawing::typeLabel, &label));
    EXPECT_EQ(kindsOf(*label), (std::vector<int>{0, 1, 4, 5, 9}));
}

TEST_F(ProjectDesignFills, EachDrawingTypeStartsWithItsOwnLooks)
{
    for (int type : CDrawingDefaults::listIds) {
        SCOPED_TRACE(type);
        auto *drawing = styleIn<CDrawingStyle>(*drawings, type, xpDrawingStyle);
        if (type == -1) {
            EXPECT_EQ(drawing, nullptr);
            continue;
        }
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->m_kind, type);
        EXPECT_EQ(drawing->m_flag2, type == CDrawing::typeLabel ? 1 : 0);
        EXPECT_TRUE(drawing->m_members & CDrawingStyle::mFlag2);
    }
    auto *label = styleIn<CTextStyle>(*drawings, CDrawing::typeLabel, xpTextStyle);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_alignment, 30);
    EXPECT_EQ(label->m_wordWrap, 1);

    auto *comment = styleIn<CTextStyle>(*drawings, CDrawing::typeComment, xpTextStyle);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(comment->m_font.lfHeight, -8);
    EXPECT_EQ(comment->m_alignment, 0);
    auto *commentBox = styleIn<CBoxStyle>(*drawings, CDrawing::typeComment, xpBoxStyle);
    ASSERT_NE(commentBox, nullptr);
    EXPECT_EQ(commentBox->m_shape, 100);
    EXPECT_EQ(commentBox->m_borderColor, 0x848484u);
    EXPECT_EQ(commentBox->m_background.m_type, bkSimple);
    EXPECT_EQ(commentBox->m_background.m_color, 0xFFFFFFu);
    auto *textBox = styleIn<CBoxStyle>(*drawings, CDrawing::typeFreeText, xpBoxStyle);
    ASSERT_NE(textBox, nullptr);
    EXPECT_EQ(textBox->m_background.m_color, noColor);

    auto *auxLine = styleIn<CLineStyle>(*drawings, -1, xpLineStyle);
    auto *line = styleIn<CLineStyle>(*drawings, CDrawing::typeLine, xpLineStyle);
    ASSERT_NE(auxLine, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(auxLine->m_pattern, lsDotted);
    EXPECT_EQ(auxLine->m_connectorCode, 2);
    EXPECT_EQ(line->m_pattern, lsSolid);
    EXPECT_EQ(line->m_connectorCode, 0);
    EXPECT_DOUBLE_EQ(line->m_width, 1.0 / 72.0);

    auto *picture = styleIn<CZtImageStyle>(*drawings, CDrawing::typePicture, xpImageStyle);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->m_members & CZtImageStyle::mSize);
    EXPECT_EQ(picture->m_sizeMode, 0);
    EXPECT_DOUBLE_EQ(picture->m_rect.left, 0.0);
    EXPECT_DOUBLE_EQ(picture->m_rect.top, 0.0);
    EXPECT_DOUBLE_EQ(picture->m_rect.right, 20.0 / 72.0);
    EXPECT_DOUBLE_EQ(picture->m_rect.bottom, 25.0 / 72.0);
}

TEST_F(ProjectDesignFills, OlderVersionsAreWrittenWithoutTheTypesTheyLack)
{
    struct Case
    {
        bool named;
        std::int32_t version;
        std::vector<int> lists;
    };
    const std::vector<int> all{-1, 1, 2, 3, 4, 5, 6, 7, 8};
    const Case cases[] = {
        {false, 0, all},
        {true, 0x900F2, all},
        {true, 0x820F2, all},
        {true, 0x700F2, {-1, 1, 2, 3, 4, 5, 6, 7}},
        {true, 0x600F2, {-1, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.version);
        RecordingAction writer(each.named ? &each.version : nullptr);
        drawings->WriteChildren(writer);
        std::vector<int> written;
        for (CDataUnknown *child : writer.children)
            written.push_back(child ? child->GetId() : 0);
        EXPECT_EQ(written, each.lists);
    }
}

TEST_F(ProjectDesignFills, FieldCategoriesHoldTheirKindsAndTypeWords)
{
    const int *ids = nullptr;
    const int count = XGetFieldCtgListIds(&ids);
    EXPECT_EQ(listIdsOf(*categories), sorted(ids, count));
    for (int category : listIdsOf(*categories)) {
        SCOPED_TRACE(category);
        const int *kinds = nullptr;
        const int expected = XGetFieldCtgPropIds(&kinds, category);
        const int *own = nullptr;
        EXPECT_EQ(CFieldCtgDefaults::PropIdsOf(&own, category), expected);
        XPtr<CDesignList> list;
        ASSERT_TRUE(categories->FindList(category, &list));
        EXPECT_EQ(kindsOf(*list), sorted(kinds, expected));
        if (category < 1)
            continue;
        auto *def = styleIn<CFieldDefStyle>(*categories, category, xpFieldDefStyle);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->m_schema, CFieldCtgDefaults::CategoryCode(category));
        EXPECT_EQ((def->m_schema >> 8) & 0xFF, category);
        EXPECT_EQ(def->m_owner, category == 6 ? 2 : 1);
    }
}

TEST_F(ProjectDesignFills, PercentFieldsShowAPercentSign)
{
    auto *def = styleIn<CFieldDefStyle>(*categories, 11, xpFieldDefStyle);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->m_schema, 0x20B03);
    auto *money = styleIn<CMoneyStyle>(*categories, 11, xpMoneyStyle);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->m_currencySymbol[0], u'%');
    for (std::size_t i = 1; i < money->m_currencySymbol.size(); ++i)
        EXPECT_EQ(money->m_currencySymbol[i], u'\0');
    EXPECT_EQ(money->m_negativeFormat, 5);
    EXPECT_EQ(money->m_positiveFormat, 1);
    // Plain money keeps the registry's currency.
    auto *plain = styleIn<CMoneyStyle>(*categories, 10, xpMoneyStyle);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->m_currencySymbol[0], u'%');
}

TEST(ProjectDesignFillCodes, CategoryCodesCoverEveryCase)
{
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(1), 0x101);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(7), 0x702);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(11), 0x20B03);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(13), 0xD01);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(14, 0x305), 0x10305);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(0), 0x20101);
    EXPECT_EQ(CFieldCtgDefaults::CategoryCode(15), 0x20101);
    const int *kinds = nullptr;
    EXPECT_EQ(CFieldCtgDefaults::PropIdsOf(&kinds, 14), 0);
    EXPECT_EQ(kinds, nullptr);
}

TEST(ProjectDesignFillReading, MapsMadeWhileRecordsAreReadStayAsStored)
{
    XPtr<CProject> project = PeerProject();
    ASSERT_TRUE(project);
    XPtr<CDataUnknown> made;
    {
        CDataHolder::ReadingScope reading(*project);
        // The project's own map goes first, as a reader replaces it.
        if (CDesignMap *held = mapOf(project.Get(), ciDrawing))
            project->DeleteObject(held);
        made.Assign(new CDrawingDefaults(project.Get()));
        ASSERT_TRUE(project->InsertObject(made.Get()));
        auto *map = dynamic_cast<CDrawingDefaults *>(made.Get());
        ASSERT_NE(map, nullptr);
        // A stored file with only the line list.
        ASSERT_TRUE(map->EnsureList(CDrawing::typeLine));
    }
    auto *map = dynamic_cast<CDrawingDefaults *>(made.Get());
    EXPECT_EQ(listIdsOf(*map), std::vector<int>{CDrawing::typeLine});
    XPtr<CDesignList> line;
    ASSERT_TRUE(map->FindList(CDrawing::typeLine, &line));
    EXPECT_TRUE(kindsOf(*line).empty());
}

TEST_F(ProjectDesignFills, AWholeProjectCopyKeepsTheListsAsTheyStand)
{
    XPtr<CDesignList> picture;
    ASSERT_TRUE(drawings->FindList(CDrawing::typePicture, &picture));
    project->BeginBatch();
    project->DeleteObject(picture.Get());
    project->EndBatch();
    ASSERT_FALSE(drawings->FindList(CDrawing::typePicture, &picture));

    XProject *copied = nullptr;
    ASSERT_GE(XCopyProject(&copied, project.Get()), 0);
    ASSERT_NE(copied, nullptr);
    XPtr<XProject> copy;
    copy.Attach(copied);
    CDesignMap *copiedDrawings = mapOf(copy.Get(), ciDrawing);
    ASSERT_NE(copiedDrawings, nullptr);
    // The list the source lost stays lost: the copy starts no designs of its own, and it
    // keeps every list the source holds, the auxiliary lines' too.
    EXPECT_EQ(listIdsOf(*copiedDrawings), listIdsOf(*drawings));
    EXPECT_FALSE(copiedDrawings->FindList(CDrawing::typePicture, &picture));
    auto *text = styleIn<CTextStyle>(*copiedDrawings, CDrawing::typeComment, xpTextStyle);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FaceName(), QStringLiteral("Verdana"));
    auto *auxLine = styleIn<CLineStyle>(*copiedDrawings, -1, xpLineStyle);
    ASSERT_NE(auxLine, nullptr);
    EXPECT_EQ(auxLine->m_pattern, lsDotted);
    EXPECT_EQ(listIdsOf(*mapOf(copy.Get(), ciProject)), listIdsOf(*categories));
}

TEST(ProjectDesignFillCharts, ANewChartsSubChartDesignHoldsItsTitleLooks)
{
    sub_chart_test::SubChartProject made;
    ASSERT_TRUE(made.chart);
    CDesignMap *design = mapOf(made.chart.Get(), ciSubChart);
    ASSERT_NE(design, nullptr);
    EXPECT_NE(dynamic_cast<CSubChartDesign *>(design), nullptr);
    EXPECT_EQ(listIdsOf(*design), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
    for (int list = -1; list <= CSubChartDesign::lastTitleList; ++list) {
        SCOPED_TRACE(list);
        const int *kinds = nullptr;
        const int count = XGetSubChartPropIds(&kinds, list);
        XPtr<CDesignList> held;
        ASSERT_TRUE(design->FindList(list, &held));
        EXPECT_EQ(kindsOf(*held), sorted(kinds, count));
        if (list < 0)
            continue;
        auto *text = styleIn<CTextStyle>(*design, list, xpTextStyle);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->FaceName(), QStringLiteral("Calibri"));
        EXPECT_EQ(text->m_font.lfHeight, -14);
        auto *title = styleIn<CSubTitleStyle>(*design, list, xpSubTitleStyle);
        ASSERT_NE(title, nullptr);
        if (list == 0 || list == 2 || list == 5) {
            EXPECT_EQ(title->m_width, 0.0);
            EXPECT_TRUE(title->m_members & CSubTitleStyle::mWidth);
        }
    }
    auto *box = styleIn<CBoxStyle>(*design, -1, xpBoxStyle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_shape, 1);
    EXPECT_EQ(box->m_borderStyle, 0);
}

// Some starting values belong to what they describe and stay as they are: a category's
// field definitions never take the key-field mark from it, a percentage keeps its "%" and its
// positive format, a sub-chart its shape and the titles that start without a width keep none.
TEST(ProjectDesignFillMarks, MembersMarkedNotChangeableAreNeitherOfferedNorChanged)
{
    sub_chart_test::SubChartProject made;
    ASSERT_TRUE(made.project && made.chart);
    CDesignMap *categories = mapOf(made.project.Get(), ciProject);
    CDesignMap *subChart = mapOf(made.chart.Get(), ciSubChart);
    ASSERT_TRUE(categories && subChart);

    struct Row
    {
        const char *what;
        CDesignMap *map;
        int list;
        EXProperty kind;
        std::int32_t all;
        std::int32_t fixed;
    };
    const Row rows[] = {
        {"text field style", categories, 1, xpFieldDefStyle, CFieldDefStyle::AllMembers, 0x4},
        {"percent field style", categories, 11, xpFieldDefStyle, CFieldDefStyle::AllMembers, 0x4},
        {"percent", categories, 11, xpMoneyStyle, CMoneyStyle::AllMembers, 0x180},
        {"money", categories, 10, xpMoneyStyle, CMoneyStyle::AllMembers, 0},
        {"sub-chart box", subChart, -1, xpBoxStyle, CBoxStyle::AllMembers, 0x1},
        {"title 0", subChart, 0, xpSubTitleStyle, CSubTitleStyle::AllMembers, 0x1},
        {"title 1", subChart, 1, xpSubTitleStyle, CSubTitleStyle::AllMembers, 0},
        {"title 5", subChart, 5, xpSubTitleStyle, CSubTitleStyle::AllMembers, 0x1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(changeableIn(*row.map, row.list, row.kind), row.all & ~row.fixed);
    }

    // A change of a marked member is refused; the other members of the same change are taken.
    CDesignItem *fieldStyle = itemIn(*categories, 3, xpFieldDefStyle);
    CDesignItem *percent = itemIn(*categories, 11, xpMoneyStyle);
    CDesignItem *box = itemIn(*subChart, -1, xpBoxStyle);
    ASSERT_TRUE(fieldStyle && percent && box);
    {
        CDoingScope step(made.project.Get());
        XPropAuto<CFieldDefStyleProp> field(CFieldDefStyle::mKeyField | CFieldDefStyle::mOwner);
        field.m_flags = 0x1;
        field.m_owner = 2;
        fieldStyle->SetProp(&field);
        XPropAuto<CMoneyStyleProp> money(CMoneyStyle::mCurrencySymbol | CMoneyStyle::mDecimals);
        money.m_currencySymbol.fill(u'\0');
        money.m_currencySymbol[0] = u'$';
        money.m_decimals = 4;
        percent->SetProp(&money);
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mShape | CBoxStyle::mBorderStyle);
        look.m_shape = 3;
        look.m_borderStyle = 2;
        box->SetProp(&look);
    }
    auto *fieldNow = styleIn<CFieldDefStyle>(*categories, 3, xpFieldDefStyle);
    auto *percentNow = styleIn<CMoneyStyle>(*categories, 11, xpMoneyStyle);
    auto *boxNow = styleIn<CBoxStyle>(*subChart, -1, xpBoxStyle);
    ASSERT_TRUE(fieldNow && percentNow && boxNow);
    EXPECT_EQ(fieldNow->m_flags & 0x1, 0);
    EXPECT_EQ(fieldNow->m_owner, 2);
    EXPECT_EQ(percentNow->m_currencySymbol[0], u'%');
    EXPECT_EQ(percentNow->m_decimals, 4);
    EXPECT_EQ(boxNow->m_shape, 1);
    EXPECT_EQ(boxNow->m_borderStyle, 2);
}

} // namespace kvx::test::ProjectDesignFillsTest
