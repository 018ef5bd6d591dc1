// The project's operations that need no command: the walks over the chart content, constants
// by name, counting positions, parameters by key, the bitmap file image, the temporary rule
// item and its guard.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Project/AutoTempObj.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/PUPicture.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace kvx::test::ProjectOperationTest {

namespace {

// scenario -> hierarchy -> chart -> sub-chart, answering the sub-chart.
XPtr<ChartNode> AddSubChartPath(CProject &project, int scenarioId,
                                XPtr<ChartNode> *chartOut = nullptr)
{
    XPtr<ChartNode> scenario = AddNode(&project, ciScenario, scenarioId);
    XPtr<ChartNode> hierarchy = AddNode(scenario.Get(), ciHierarchy, 1);
    XPtr<ChartNode> chart = AddNode(hierarchy.Get(), ciChart, 1);
    if (chartOut)
        *chartOut = chart;
    return AddNode(chart.Get(), ciSubChart, 1);
}

XPtr<ChartNode> AddPosition(CDataUnknown *holder, int id, int kind)
{
    XPtr<ChartNode> position = AddNode(holder, ciPosition, id);
    position->kind = kind;
    return position;
}

void collectPosition(XChPosition *position, void *data)
{
    static_cast<std::vector<long> *>(data)->push_back(position->GetID());
}

void collectChart(XChart *chart, void *data)
{
    static_cast<std::vector<XChart *> *>(data)->push_back(chart);
}

std::vector<unsigned char> InfoHeader(std::uint32_t size, std::uint16_t bitCount,
                                      std::uint32_t compression, std::uint32_t usedColours)
{
    std::vector<unsigned char> header(40, 0);
    auto put32 = [&header](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    put32(0, size);
    put32(4, 2);    // width
    put32(8, 2);    // height
    header[12] = 1; // planes
    header[14] = static_cast<unsigned char>(bitCount);
    header[15] = static_cast<unsigned char>(bitCount >> 8);
    put32(16, compression);
    put32(32, usedColours);
    return header;
}

std::uint32_t Read32(const std::vector<unsigned char> &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

} // namespace

TEST(ProjectOperations, ForEachPositionReachesEveryDepthOfEverySubChart)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<ChartNode> first = AddSubChartPath(*project, 1);
    XPtr<ChartNode> root = AddPosition(first.Get(), 10, 5);
    XPtr<ChartNode> box = AddPosition(root.Get(), 11, 4);
    XPtr<ChartNode> group = AddPosition(box.Get(), 12, 6);
    AddPosition(group.Get(), 13, 3);
    XPtr<ChartNode> second = AddSubChartPath(*project, 2);
    AddPosition(second.Get(), 20, 2);
    // Not on the path: a position held by a scenario directly.
    XPtr<ChartNode> stray = AddNode(project.Get(), ciScenario, 3);
    AddPosition(stray.Get(), 30, 4);

    std::vector<long> all;
    project->Walks().ForEachPosition(&collectPosition, &all);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<long>{10, 11, 12, 13, 20}));

    std::vector<long> boxes;
    project->Walks().ForEachBoxPosition(&collectPosition, &boxes);
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<long>{11, 13, 20})) << "kinds 2, 3 and 4 only";

    project->Walks().ForEachPosition(nullptr, nullptr); // no callback: nothing happens
}

TEST(ProjectOperations, ForEachChartReachesTheChartsOfEveryHierarchy)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<ChartNode> chart1;
    AddSubChartPath(*project, 1, &chart1);
    XPtr<ChartNode> scenario2 = AddNode(project.Get(), ciScenario, 2);
    XPtr<ChartNode> hierarchyA = AddNode(scenario2.Get(), ciHierarchy, 1);
    XPtr<ChartNode> hierarchyB = AddNode(scenario2.Get(), ciHierarchy, 2);
    // Real charts beside the double of the first path.
    XPtr<CDataUnknown> chart2 = project->CreateObject(hierarchyA.Get(), ciChart, 2, nullptr);
    XPtr<CDataUnknown> chart3 = project->CreateObject(hierarchyB.Get(), ciChart, 3, nullptr);
    ASSERT_TRUE(chart2 && chart3);
    AddNode(hierarchyB.Get(), ciSubChart, 4); // not a chart

    std::vector<XChart *> charts;
    project->Walks().ForEachChart(&collectChart, &charts);
    std::vector<XChart *> expected{chart1.Get(), dynamic_cast<XChart *>(chart2.Get()),
                                   dynamic_cast<XChart *>(chart3.Get())};
    std::sort(charts.begin(), charts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(charts, expected);
}

TEST(ProjectOperations, FindConstantComparesNamesExactly)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    auto addConstant = [&project](int id, const char *name, int value) {
        XPtr<ConstantNode> constant;
        constant.Assign(new ConstantNode(project.Get(), id));
        constant->name = QString::fromLatin1(name);
        constant->value.SetInt(value);
        EXPECT_TRUE(project->InsertObject(constant.Get()));
        return constant;
    };
    XPtr<ConstantNode> upper = addConstant(7, "ABC", 1);
    XPtr<ConstantNode> lower = addConstant(9, "abc", 2);
    XPtr<ConstantNode> twin = addConstant(12, "abc", 3); // a later id with the same name

    struct Case
    {
        const char *what;
        QString name;
        bool found;
        ConstantNode *constant;
        int value;
    };
    const Case cases[] = {
        {"upper case", QStringLiteral("ABC"), true, upper.Get(), 1},
        {"lower case, first in id order", QStringLiteral("abc"), true, lower.Get(), 2},
        {"mixed case", QStringLiteral("Abc"), false, nullptr, 0},
        {"empty name", QString(), false, nullptr, 0},
        {"unknown", QStringLiteral("xyz"), false, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        XVariant value;
        value.SetInt(99);
        XChConstant *constant = reinterpret_cast<XChConstant *>(1);
        EXPECT_EQ(project->FindConstant(c.name, value, &constant), c.found);
        EXPECT_EQ(constant, c.constant ? static_cast<XChConstant *>(c.constant) : nullptr);
        if (c.found)
            EXPECT_EQ(value.GetInt(), c.value);
        else
            EXPECT_TRUE(value.IsEmpty()) << "the out value is cleared";
        if (constant)
            constant->Release();
    }
}

TEST(ProjectOperations, CountHierarchyPositionsCountsEachHierarchyOnce)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    // Hierarchy 4 (three counted positions, one linked box) in scenario 1, hierarchy 6 (five
    // positions) shared by charts of scenarios 1 and 2.
    XPtr<ChartNode> scenario1 = AddNode(project.Get(), ciScenario, 1);
    XPtr<ChartNode> scenario2 = AddNode(project.Get(), ciScenario, 2);
    XPtr<ChartNode> small = AddNode(scenario1.Get(), ciHierarchy, 4);
    XPtr<ChartNode> large = AddNode(scenario1.Get(), ciHierarchy, 6);
    XPtr<ChartNode> other = AddNode(scenario2.Get(), ciHierarchy, 8);
    XPtr<ChartNode> chartSmall = AddNode(small.Get(), ciChart, 1);
    XPtr<ChartNode> chartLarge = AddNode(large.Get(), ciChart, 2);
    XPtr<ChartNode> chartShared = AddNode(other.Get(), ciChart, 3);
    chartSmall->hierarchy = small.Get();
    chartSmall->hierarchyId = 4;
    chartLarge->hierarchy = large.Get();
    chartLarge->hierarchyId = 6;
    chartShared->hierarchy = large.Get();
    chartShared->hierarchyId = 6;
    XPtr<ChartNode> subChart = AddNode(chartSmall.Get(), ciSubChart, 1);
    for (int i = 0; i < 4; ++i) {
        XPtr<ChartNode> position = AddPosition(subChart.Get(), 100 + i, 4);
        if (i == 3)
            position->flags = pfLinked | 0x1;
        small->positions.emplace_back(position.Get());
    }
    XPtr<ChartNode> subChart2 = AddNode(chartLarge.Get(), ciSubChart, 1);
    for (int i = 0; i < 5; ++i) {
        XPtr<ChartNode> position = AddPosition(subChart2.Get(), 200 + i, 4);
        position->flags = 0x2 | 0x8; // other bits do not matter
        large->positions.emplace_back(position.Get());
    }

    EXPECT_EQ(project->Walks().CountHierarchyPositions(0), 5) << "the largest count";
    EXPECT_EQ(project->Walks().CountHierarchyPositions(4), 3) << "the linked box is left out";
    EXPECT_EQ(project->Walks().CountHierarchyPositions(6), 5) << "a shared hierarchy counts once";
    EXPECT_EQ(project->Walks().CountHierarchyPositions(8), 0) << "no chart answers hierarchy 8";
    EXPECT_EQ(project->Walks().CountHierarchyPositions(77), 0);

    XPtr<CProject> empty = AttachedProject();
    EXPECT_EQ(empty->Walks().CountHierarchyPositions(0), 0);
}

TEST(ProjectOperations, ParametersAreFoundByIdAndIndex)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<CParameter> first = CParameter::Make(project.Get(), 0, 1180);
    XPtr<CParameter> second = CParameter::Make(project.Get(), 3, 1180);
    ASSERT_TRUE(project->InsertObject(first.Get()));
    ASSERT_TRUE(project->InsertObject(second.Get()));
    XVariant text;
    text.SetText(u"first");
    first->SetValue(text);
    XVariant number;
    number.SetInt(42);
    second->SetValue(number);

    XVariant value;
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 0, value));
    EXPECT_EQ(value.GetText(), QStringLiteral("first"));
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, -5, value))
        << "a negative index counts as 0";
    EXPECT_EQ(value.GetText(), QStringLiteral("first"));
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 3, value));
    EXPECT_EQ(value.GetInt(), 42);
    EXPECT_FALSE(project->Parameters().GetParamValue(1180, 2, value));
    EXPECT_TRUE(value.IsEmpty()) << "an absent key clears the value";
    EXPECT_FALSE(project->Parameters().GetParamValue(1181, 0, value));

    XPtr<XObject> parameter;
    EXPECT_TRUE(project->Parameters().GetParam(1180, 3, &parameter));
    EXPECT_EQ(parameter.Get(), static_cast<XObject *>(second.Get()));
    EXPECT_FALSE(project->Parameters().GetParam(7, 0, &parameter));
    EXPECT_TRUE(parameter.IsNull());
    EXPECT_TRUE(project->Parameters().GetParam(1180, 0, nullptr));
}

TEST(ProjectOperations, BitmapFileImageHeader)
{
    struct Case
    {
        const char *what;
        std::uint32_t headerSize;
        std::uint16_t bitCount;
        std::uint32_t compression;
        std::uint32_t usedColours;
        std::uint32_t pixelOffset; // 0: refused
    };
    const Case cases[] = {
        {"1 bit, no used-colour count", 40, 1, 0, 0, 62},
        {"24 bits", 40, 24, 0, 0, 54},
        {"24 bits with a used-colour count", 40, 24, 0, 2, 62},
        {"4 bits", 40, 4, 0, 0, 118},
        {"8 bits with 16 used colours", 40, 8, 0, 16, 118},
        {"8 bits, full table", 40, 8, 0, 0, 1078},
        {"32-bit bit fields", 40, 32, 3, 0, 66},
        {"16-bit bit fields with one used colour", 40, 16, 3, 1, 70},
        {"24 bits with compression 3: no masks", 40, 24, 3, 0, 54},
        {"a core header is refused", 12, 1, 0, 0, 0},
        {"a header larger than the buffer is refused", 4000, 24, 0, 0, 0},
        {"a colour table beyond the end is refused", 40, 24, 0, 0x40000000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> dib =
            InfoHeader(c.headerSize, c.bitCount, c.compression, c.usedColours);
        dib.resize(1200, 0x5A); // colour table and pixels
        std::vector<unsigned char> image{1, 2, 3};
        const bool made =
            CProjectPictures::MakeBitmapFileImage(dib.data(), std::uint32_t(dib.size()), image);
        EXPECT_EQ(made, c.pixelOffset != 0);
        if (!made) {
            EXPECT_TRUE(image.empty());
            continue;
        }
        ASSERT_EQ(image.size(), dib.size() + 14);
        EXPECT_EQ(image[0], 'B');
        EXPECT_EQ(image[1], 'M');
        EXPECT_EQ(Read32(image, 2), dib.size() + 14);
        EXPECT_EQ(Read32(image, 6), 0u);
        EXPECT_EQ(Read32(image, 10), c.pixelOffset);
        EXPECT_EQ(std::memcmp(image.data() + 14, dib.data(), dib.size()), 0);
    }
}

TEST(ProjectOperations, ShortBitmapHeadersAreRefusedBeforeTheyAreRead)
{
    std::vector<unsigned char> image;
    for (std::uint32_t length : {0u, 1u, 14u, 39u}) {
        SCOPED_TRACE(length);
        // Exactly `length` bytes, so that a read past them is reported by the sanitizer.
        std::vector<unsigned char> dib = InfoHeader(40, 24, 0, 0);
        dib.resize(length);
        std::unique_ptr<unsigned char[]> exact(new unsigned char[length]);
        std::memcpy(exact.get(), dib.data(), length);
        EXPECT_FALSE(
            CProjectPictures::MakeBitmapFileImage(length ? exact.get() : nullptr, length, image));
        EXPECT_FALSE(CProjectPictures::MakeBitmapFileImage(exact.get(), length, image));
        EXPECT_TRUE(image.empty());
    }
    EXPECT_FALSE(CProjectPictures::MakeBitmapFileImage(nullptr, 100, image));
}

TEST(ProjectOperations, AutoTempObjWithoutStoredObjectClosesItsStep)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    const int depth = project->GetStepDepth();
    {
        CAutoTempObj guard(static_cast<XChProject *>(project.Get()));
        EXPECT_EQ(guard.GetProject(), static_cast<XChProject *>(project.Get()));
        EXPECT_EQ(project->GetStepDepth(), depth + 1);
        EXPECT_TRUE(project->SetTemporaryWork(true)) << "temporary work while the guard lives";
    }
    EXPECT_EQ(project->GetStepDepth(), depth);
    EXPECT_FALSE(project->SetTemporaryWork(false)) << "the former setting came back";
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "nothing was recorded";

    // Restores a setting that was on before.
    project->SetTemporaryWork(true);
    {
        CAutoTempObj guard(static_cast<XChProject *>(project.Get()));
    }
    EXPECT_TRUE(project->SetTemporaryWork(false));
}

TEST(ProjectOperations, AutoTempObjForAnObjectWithoutProjectDoesNothing)
{
    HeapBalance balance;
    XPtr<CStdListIterator> plain;
    plain.Assign(new CStdListIterator);
    XPtr<TestProject> other = TestProject::Make();
    XPtr<TestNode> node = CreateNode(*other, other.Get(), 1);
    {
        CAutoTempObj guard(static_cast<XIterator *>(plain.Get()));
        EXPECT_EQ(guard.GetProject(), nullptr);
        EXPECT_FALSE(guard.SetTempObject(node.Get()));
        CAutoTempObj none(nullptr);
        EXPECT_EQ(none.GetProject(), nullptr);
    }
    EXPECT_FALSE(node->IsDeleted());
}

TEST(ProjectOperations, TemporaryRuleItemLivesAsLongAsItsGuard)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<DesignDouble> design;
    design.Assign(new DesignDouble);
    StandInCreator makeRuleItems(ciClampingItem, [&design](CDataUnknown *holder, int id) {
        auto *item = new RuleItemNode(holder, id);
        item->design = design.Get();
        return item;
    });
    ASSERT_TRUE(makeRuleItems.IsRegistered());

    XPtr<CDataUnknown> item;
    {
        CAutoTempObj guard(static_cast<XChProject *>(project.Get()));
        XPtr<XChBoxDesign> out;
        EXPECT_TRUE(project->Walks().NewTempRuleBoxDesign(guard, &out));
        EXPECT_EQ(out.Get(), static_cast<XChBoxDesign *>(design.Get()));
        item = guard.GetTempObject();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetId(), -1);
        XPtr<XObj> found;
        ASSERT_TRUE(project->FindChild(ciClampingItem, -1, &found));
        EXPECT_EQ(found->AsDataUnknown(), item.Get()) << "kept as the built-in rule item";
    }
    EXPECT_TRUE(item->IsDeleted());
    XPtr<XObj> found;
    EXPECT_FALSE(project->FindChild(ciClampingItem, -1, &found));
    EXPECT_FALSE(project->GetUndoSteps(nullptr)) << "temporary work is not recorded";
    item.Release();

    // A rule item without a box design answers false, and a guard of another project is
    // refused without making anything.
    design.Release();
    XPtr<CProject> other = AttachedProject();
    {
        CAutoTempObj guard(static_cast<XChProject *>(project.Get()));
        XPtr<XChBoxDesign> out;
        EXPECT_FALSE(project->Walks().NewTempRuleBoxDesign(guard, &out));
        EXPECT_TRUE(out.IsNull());
        const int calls = makeRuleItems.calls;
        EXPECT_FALSE(other->Walks().NewTempRuleBoxDesign(guard, &out));
        EXPECT_EQ(makeRuleItems.calls, calls);
    }
}

TEST(ProjectOperations, PicturesAreMadeThroughThePictureSourceOfIdZero)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<kvxpu::IPUPicture> empty;
    ASSERT_TRUE(project->Pictures().GetPicture0(&empty));
    EXPECT_EQ(empty->GetPictureId(), 0);
    EXPECT_EQ(empty->GetSourceKind(), 0);
    EXPECT_TRUE(project->Pictures().GetPicture0(nullptr));

    // A 2 x 2 bitmap of one bit per pixel: header, two colours, two rows of four bytes.
    std::vector<unsigned char> dib = InfoHeader(40, 1, 0, 0);
    dib.insert(dib.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
    dib.insert(dib.end(), {0x80, 0, 0, 0, 0x40, 0, 0, 0});
    const auto length = std::uint32_t(dib.size());
    XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(project->Pictures().GetPictureForBitmap(&picture, length, dib.data(),
                                                        QStringLiteral("dot")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetSourceKind(), 3) << "data held in the chart";
    EXPECT_NE(picture.Get(), empty.Get());
    XPtr<kvxpu::IPUPicture> again;
    EXPECT_TRUE(
        project->Pictures().GetPictureForBitmap(&again, length, dib.data(), QStringLiteral("dot")));
    EXPECT_EQ(again.Get(), picture.Get()) << "the same bitmap gives the same picture";
    EXPECT_TRUE(project->Pictures().GetPictureForBitmap(nullptr, length, dib.data(), QString()));

    XPtr<kvxpu::IPUPicture> refused = picture;
    EXPECT_FALSE(project->Pictures().GetPictureForBitmap(&refused, 39, dib.data(), QString()));
    EXPECT_TRUE(refused.IsNull());

    XPtr<kvxpu::IPUPicture> file;
    EXPECT_TRUE(
        project->Pictures().GetPictureForFile(&file, QStringLiteral("/no/such/logo.png"), 1));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetSourceKind(), 1);
    EXPECT_FALSE(project->Pictures().GetPictureForFile(&file, QString(), 1));
    EXPECT_TRUE(file.IsNull());
}

} // namespace kvx::test::ProjectOperationTest
