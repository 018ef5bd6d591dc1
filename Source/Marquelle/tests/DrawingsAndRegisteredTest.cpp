// Drawings that hold a table or a legend, made by the chart's own edit, and the model objects
// that their holders keep under their own ids.
#include "ZtmlTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

namespace DrawingsAndRegisteredTest {

using ZTML::test::KeepingSink;

struct Org
{
    Org()
        : project(kvx::CProject::MakeProject())
    {
        attached = project->Attach();
        org = std::make_unique<kvx::test::COrgGenerator>(*project, 12);
        built = org->Build() == kvx::test::COrgGenerator::EBuild::Built;
        chart = built ? dynamic_cast<kvx::CChart *>(org->Charts().front()) : nullptr;
    }
    ~Org() { project->ClearHistory(true, true); }

    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> org;
    kvx::CChart *chart = nullptr;
    bool attached = false;
    bool built = false;
};

TEST(DrawingsAndRegistered, DrawingsHoldingATableOrALegend)
{
    Org org;
    ASSERT_TRUE(org.attached && org.built && org.chart);
    struct Row
    {
        const char *name;
        bool bound;
        std::int16_t part;
        bool table;
        bool legend;
    };
    const Row rows[] = {
        {"a page drawing", false, kvx::CDrawing::childNone, false, false},
        {"a page table", false, kvx::CDrawing::childTable, true, false},
        {"a page legend", false, kvx::CDrawing::childLegend, false, true},
        {"a box's table", true, kvx::CDrawing::childTable, true, false},
        {"a box's legend", true, kvx::CDrawing::childLegend, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        kvx::XPtr<kvx::CDrawing> made;
        kvx::XObj *binding =
            row.bound ? static_cast<kvx::XDataUnknown *>(org.org->Boxes().front()) : nullptr;
        ASSERT_GE(org.chart->AddDrawing({&made, binding, row.part}), 0);
        ASSERT_TRUE(made);
        kvx::XDataUnknown *drawing = made.Get();
        EXPECT_EQ(ZT4::IsTableDrawing(drawing), row.table);
        EXPECT_EQ(ZT4::IsLegendDrawing(drawing), row.legend);

        // The chart keeps the drawing under its id.
        kvx::XPtr<kvx::XObj> registered;
        ZT4::FindRegisteredObject(drawing, registered);
        EXPECT_EQ(registered.Get(), static_cast<kvx::XObj *>(drawing));
        EXPECT_TRUE(ZT4::FindRegisteredObject(drawing));
    }
    EXPECT_FALSE(ZT4::IsTableDrawing(nullptr));
    EXPECT_FALSE(ZT4::IsLegendDrawing(
        static_cast<kvx::XDataUnknown *>(org.org->Boxes().front())));
}

TEST(DrawingsAndRegistered, AnIndexListsEachItemUnderItsId)
{
    Org org;
    ASSERT_TRUE(org.attached && org.built);
    // A directory of the user's showing four of the fields as its columns.
    kvx::XPtr<kvx::XChIndex> directory;
    ASSERT_NE(org.project->NewIndex(&directory), -1);
    ASSERT_TRUE(directory);
    for (int index : {0, 3, 10, 5}) {
        kvx::XPtr<kvx::XChIndexItem> column;
        ASSERT_TRUE(directory->AddField(
            &column, int(org.org->Fields().Fields()[size_t(index)]->GetId()), nullptr));
    }
    kvx::XPtr<kvx::XIterator> indexes;
    org.project->GetIndexes(&indexes);
    int items = 0;
    kvx::XIter<kvx::XChIndex> eachIndex(indexes);
    while (eachIndex.Next()) {
        kvx::XPtr<kvx::XIterator> walk;
        eachIndex.Current()->GetItems(&walk);
        kvx::XIter<kvx::XChIndexItem> eachItem(walk);
        while (eachItem.Next()) {
            kvx::XPtr<kvx::XObj> registered;
            ZT4::FindRegisteredObject(eachItem.Current(), registered);
            EXPECT_EQ(registered.Get(), static_cast<kvx::XObj *>(eachItem.Current()));
            ++items;
        }
    }
    EXPECT_GE(items, 4);

    kvx::XPtr<KeepingSink> other;
    other.Assign(new KeepingSink);
    kvx::XPtr<kvx::XObj> none;
    none = kvx::XPtr<kvx::XObj>(static_cast<kvx::XObj *>(other.Get()));
    ZT4::FindRegisteredObject(other.Get(), none);
    EXPECT_FALSE(none);
    EXPECT_FALSE(ZT4::FindRegisteredObject(nullptr));
    // The project itself is held by nobody.
    EXPECT_FALSE(ZT4::FindRegisteredObject(static_cast<kvx::XDataUnknown *>(org.project.Get())));
}

} // namespace DrawingsAndRegisteredTest
