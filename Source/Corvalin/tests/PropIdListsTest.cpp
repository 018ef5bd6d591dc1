// The property-id lists by object kind, the names of design items, box levels and field
// schemas, and the default look of report texts.

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Boundary/PropIdLists.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPropIds.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PropIdListsTest {

using ListFn = int (*)(const int **ids, int selector);

struct ListRow
{
    const char *function;
    ListFn list;
    int selector;
    std::vector<int> expected; ///< empty: the selector is unknown (null and 0)
};

const std::vector<int> projectIds = {23, 26, 14, 31, 30, 29, 39, 34, 28,
                                     56, 35, 36, 37, 38, 43, 42, 57, 58};

std::vector<ListRow> listRows()
{
    return {
        {"Project", [](const int **i, int s) { return XGetProjectPropIds(i, s); }, 5, projectIds},
        {"FieldCtgList",
         [](const int **i, int) { return XGetFieldCtgListIds(i); },
         0,
         {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"FieldCtg", XGetFieldCtgPropIds, 1, {10, 53, 4, 5}},
        {"FieldCtg", XGetFieldCtgPropIds, 13, {10, 53, 4, 5}},
        {"FieldCtg", XGetFieldCtgPropIds, 7, {10, 53, 15, 4, 5}},
        {"FieldCtg", XGetFieldCtgPropIds, 8, {10, 53, 11, 4, 5}},
        {"FieldCtg", XGetFieldCtgPropIds, 9, {10, 53, 12, 4, 5, 61}},
        {"FieldCtg", XGetFieldCtgPropIds, 10, {10, 53, 13, 4, 5}},
        {"FieldCtg", XGetFieldCtgPropIds, 12, {10, 53, 6, 55}},
        {"FieldCtg", XGetFieldCtgPropIds, -1, projectIds},
        {"FieldCtg", XGetFieldCtgPropIds, 0, {}},
        {"FieldCtg", XGetFieldCtgPropIds, 14, {}},
        {"FieldDef (percentage)", XGetFieldDefPropIds, 0x20B03, {10, 53, 13, 4, 5}},
        {"FieldDef (name)", XGetFieldDefPropIds, 0x702, {10, 53, 15, 4, 5}},
        {"FieldDef (no category)", XGetFieldDefPropIds, 0x05, {}},
        {"DrawingList",
         [](const int **i, int) { return XGetDrawingListIds(i); },
         0,
         {-1, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"Drawing",
         [](const int **i, int s) { return XGetDrawingPropIds(i, s); },
         1,
         {9, 2, 3, 60}},
        {"Drawing", [](const int **i, int s) { return XGetDrawingPropIds(i, s); }, 2, {9, 0, 1}},
        {"Drawing",
         [](const int **i, int s) { return XGetDrawingPropIds(i, s); },
         7,
         {9, 0, 1, 4, 5}},
        {"Drawing",
         [](const int **i, int s) { return XGetDrawingPropIds(i, s); },
         5,
         {9, 0, 1, 4, 5, 11}},
        {"Drawing",
         [](const int **i, int s) { return XGetDrawingPropIds(i, s); },
         6,
         {9, 0, 1, 6, 55}},
        {"Drawing",
         [](const int **i, int s) { return XGetDrawingPropIds(i, s); },
         -1,
         {33, 2, 3, 60}},
        {"Drawing", [](const int **i, int s) { return XGetDrawingPropIds(i, s); }, 9, {}},
        {"AuxLine", [](const int **i, int) { return XGetAuxLinePropIds(i); }, 0, {33, 2, 3, 60}},
        {"Legend", XGetLegendPropIds, 0, {47, 4, 5, 0, 1}},
        {"Legend", XGetLegendPropIds, 1, {}},
        {"Table", XGetTablePropIds, -1, {45, 2}},
        {"Table", XGetTablePropIds, 0, {46, 4, 5}},
        {"Table", XGetTablePropIds, 1, {46, 4, 5, 12}},
        {"Table", XGetTablePropIds, 2, {46, 4, 5}},
        {"Table", XGetTablePropIds, 3, {}},
        {"Design", XGetDesignPropIds, 9, {16, 17, 18, 2, 3, 4, 5, 0, 1, 6, 55}},
        {"DesignItem", XGetDesignItemPropIds, 16, {26, 16}},
        {"DesignItem", XGetDesignItemPropIds, -7, {26, -7}},
        {"ExpGroup", XGetExpGroupPropIds, 0, {31}},
        {"Profile", XGetProfilePropIds, -1, {30, 0, 4, 1}},
        {"Profile", XGetProfilePropIds, 0xC05, {29, 28, 6, 55}},
        {"Profile", XGetProfilePropIds, 0x101, {29, 28, 4, 5}},
        {"Index", XGetIndexPropIds, 0, {43}},
        {"IndexItem", XGetIndexItemPropIds, 5, {42, 28, 6, 55}},
        {"IndexItem", XGetIndexItemPropIds, 1, {42, 28, 4, 5}},
        {"FieldVal", XGetFieldValPropIds, 0, {14}},
        {"Field", [](const int **i, int s) { return XGetFieldPropIds(i, s); }, 5, {14, 6, 55}},
        {"Field", [](const int **i, int s) { return XGetFieldPropIds(i, s); }, 1, {14, 4, 5}},
        {"Position",
         [](const int **i, int s) { return XGetPositionPropIds(i, s); },
         4,
         {16, 17, 2, 3, 18, 51, 0, 1, 60}},
        {"Position",
         [](const int **i, int s) { return XGetPositionPropIds(i, s); },
         10,
         {16, 17, 2, 3, 18, 51, 0, 1, 60}},
        {"Position",
         [](const int **i, int s) { return XGetPositionPropIds(i, s); },
         6,
         {16, 17, 2, 3}},
        {"Position", [](const int **i, int s) { return XGetPositionPropIds(i, s); }, 7, {}},
        {"Group", XGetGroupPropIds, 0, {25, 17}},
        {"Connector", XGetConnectorPropIds, 0, {2, 3, 60}},
        {"Chart", XGetChartPropIds, 0, {41, 52, 4}},
        {"SubChart",
         [](const int **i, int s) { return XGetSubChartPropIds(i, s); },
         -1,
         {7, 16, 17, 2, 3, 0, 1}},
        {"SubChart", [](const int **i, int s) { return XGetSubChartPropIds(i, s); }, 6, {8, 4, 5}},
        {"SubChart", [](const int **i, int s) { return XGetSubChartPropIds(i, s); }, 7, {}},
        {"BoxLayout", XGetBoxLayoutPropIds, 0, {19}},
        {"LSItem", XGetLSItemPropIds, 1, {5, 4, 22, 20, 21}},
        {"LSItem", XGetLSItemPropIds, 2, {22, 20, 21}},
        {"LSLine", XGetLSLinePropIds, 0, {2}},
        {"RepSummary", XGetRepSummaryPropIds, 0, {4}},
        {"RepItem", XGetRepItemPropIds, 0, {34, 4}},
        {"RepItem", XGetRepItemPropIds, 2, {34, 4}},
        {"RepItem", XGetRepItemPropIds, 1, {}},
        {"Report", XGetReportPropIds, 0, {39, 35, 36, 37, 38, 28, 4}},
        {"SummaryItem", XGetSummaryItemPropIds, 0, {58, 28, 4}},
    };
}

TEST(PropIdLists, EveryListByItsSelector)
{
    for (const ListRow &row : listRows()) {
        SCOPED_TRACE(std::string(row.function) + " " + std::to_string(row.selector));
        const int *ids = reinterpret_cast<const int *>(0x10);
        const int count = row.list(&ids, row.selector);
        ASSERT_EQ(count, static_cast<int>(row.expected.size()));
        if (row.expected.empty()) {
            EXPECT_EQ(ids, nullptr) << "an unknown selector writes null";
            continue;
        }
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(std::vector<int>(ids, ids + count), row.expected);
        EXPECT_EQ(row.list(nullptr, row.selector), count) << "the count alone";
    }
}

TEST(PropIdLists, ADesignItemKeepsItsListForTheEngineLife)
{
    const int *first = nullptr;
    const int *second = nullptr;
    ASSERT_EQ(XGetDesignItemPropIds(&first, 16), 2);
    XGetDesignItemPropIds(nullptr, 17);
    ASSERT_EQ(XGetDesignItemPropIds(&second, 16), 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0], 26);
    EXPECT_EQ(first[1], 16);
}

struct NameRow
{
    const char16_t *given;
    const char *expected;
    const char *why;
};

TEST(ItemNames, DesignItemsBoxLevelsAndFieldSchemas)
{
    const NameRow rows[] = {
        {XGetDesignItemName(17, true), "Branch Spacings", "a design kind, plural"},
        {XGetDesignItemName(0, false), "Box (or Stationary) Style", "singular"},
        {XGetDesignItemName(55, true), "Picture Shadow", "the same both ways"},
        {XGetDesignItemName(6, true), "", "a design kind without a name"},
        {XGetDesignItemName(19, true), "", "not a design kind"},
        {XGetBoxLevelName(-2), "Invalid level", "below the groups"},
        {XGetBoxLevelName(-1), "Groups", "all boxes"},
        {XGetBoxLevelName(0), "Assistant Boxes", "assistants"},
        {XGetBoxLevelName(3), "Level3 Boxes", "a level"},
        {XGetBoxLevelName(15), "Level15 Boxes", "the deepest stored level"},
        {XGetFieldSchemaName(0x702, false), "Person's Name", "long"},
        {XGetFieldSchemaName(0x702, true), "Name", "short"},
        {XGetFieldSchemaName(0x20B03, true), "Percentage", "the flagged schema"},
        {XGetFieldSchemaName(0xA03, false), "Money", "money"},
        {XGetFieldSchemaName(0xD01, false), "E-mail", "long only"},
        {XGetFieldSchemaName(0xD01, true), "", "no short name"},
        {XGetFieldSchemaName(0x0B03, true), "", "an unknown schema"},
    };
    for (const NameRow &row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_NE(row.given, nullptr);
        EXPECT_EQ(QString::fromUtf16(row.given), QString::fromUtf8(row.expected));
    }
    EXPECT_EQ(XGetBoxLevelName(3), XGetBoxLevelName(3)) << "each level's name is kept";
}

struct LookRow
{
    int propertyId;
    int classId;
    int height;
    int weight;
};

TEST(ReportDefaultStyle, HeightAndWeightByPartOnVerdana)
{
    const LookRow rows[] = {
        {4, -58, -8, 700}, {4, -56, -8, 400},  {4, -55, -10, 700},
        {4, -11, -8, 400}, {4, -57, 0, 400},   {28, -11, -10, 700},
        {35, 0, -8, 400},  {38, -58, -8, 400}, {39, -11, 0, 400},
    };
    for (const LookRow &row : rows) {
        SCOPED_TRACE(std::to_string(row.propertyId) + " " + std::to_string(row.classId));
        XPropAuto<CTextStyleProp> style(CTextStyle::mHeight);
        style.SetFaceName(QStringLiteral("Arial"));
        style.m_font.lfItalic = 1;
        style.m_color = 0xFF;
        ASSERT_TRUE(XGetReportDefaultStyle(&style, row.propertyId, row.classId));
        EXPECT_EQ(style.FaceName(), QStringLiteral("Verdana"));
        EXPECT_EQ(style.m_font.lfHeight, row.height);
        EXPECT_EQ(style.m_font.lfWeight, row.weight);
        EXPECT_EQ(style.m_font.lfItalic, 0) << "the font starts cleared";
        EXPECT_EQ(style.m_color, 0u);
        EXPECT_EQ(style.m_alignment, 8);
        EXPECT_EQ(style.m_members, 0x3FF);
    }
    XPropAuto<CBoxStyleProp> box;
    EXPECT_FALSE(XGetReportDefaultStyle(&box, 4, -11)) << "not a text style";
    EXPECT_FALSE(XGetReportDefaultStyle(nullptr, 4, -11));
}

} // namespace kvx::test::PropIdListsTest
