// The chart document's writer streams the people section, each person written as its markup
// and never put in the tree; the document it saves is byte for byte what the whole tree's own
// save writes (the people kept in it): for
// organisations of every shape, for values and looks whose names the document's code page
// cannot hold (written as character references), for groups, co-managers and sub-charts
// broken off at boxes (the hierarchy is streamed too), and for a project without boxes. A failed
// step on the way (any allocation of the document model) fails the save and hands out nothing.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <libxml/globals.h>
#include <libxml/xmlmemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace StreamedPeopleTest {

using namespace ZTML::test;
using kvx::test::COrgFields;

/// The document of `project` as the whole tree saves it, the people kept in it.
QByteArray keptDocument(kvx::CProject &project)
{
    ZT4::CBodyWriter writer(&project, ZT4::CBodyWriter::EPeople::kept);
    if (!writer.Run())
        return QByteArray();
    const auto document = writer.TakeDocument();
    QByteArray bytes;
    return document && document->save("windows-1252", bytes) ? bytes : QByteArray();
}

/// The record boxes the document shows, depth first.
std::vector<kvx::CPosition *> shownBoxes(kvx::CProject &project)
{
    std::vector<kvx::CPosition *> out;
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    kvx::CPosition *root = subChart ? subChart->GetLayoutRoot() : nullptr;
    std::vector<kvx::CPosition *> waiting;
    if (root)
        waiting.push_back(root);
    while (!waiting.empty()) {
        kvx::CPosition *box = waiting.back();
        waiting.pop_back();
        if (box != root && box->IsRecordBox())
            out.push_back(box);
        for (auto child = box->Children().rbegin(); child != box->Children().rend(); ++child)
            waiting.push_back(child->Get());
    }
    return out;
}

/// Gives field `index` of `box` a look in font `face` of `charSet`, as the look's editor
/// does, and the value `text`, as an editor of the value does.
void giveLookAndValue(Organisation &org, kvx::CPosition *box, int index, std::uint8_t charSet,
                      const char *face, const char *text)
{
    kvx::CFieldDef *definition = org.generator->Fields().Fields()[std::size_t(index)];
    const int id = int(definition->GetId());
    {
        kvx::CDoingScope step(org.project.Get());
        org.project->CreateObject(box, kvx::ciFieldFmt, id, nullptr);
    }
    kvx::XPtr<kvx::XObj> held;
    ASSERT_TRUE(box->FindChild(kvx::ciFieldFmt, id, &held) && held);
    kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mCharSet | kvx::CTextStyle::mFaceName);
    look.m_font.lfCharSet = charSet;
    look.SetFaceName(QString::fromUtf8(face));
    org.project->ExecuteCommand(kvx::XCommand(held.Get(), &look));
    kvx::CFieldVal *value = kvx::box_field_value::ValueOf(box, definition);
    ASSERT_NE(value, nullptr);
    kvx::XVariant shown;
    shown.SetText(QString::fromUtf8(text));
    org.project->ExecuteCommand(kvx::XCommand::ForVariant(
        static_cast<kvx::XObj *>(static_cast<kvx::XChFieldVal *>(value)), shown));
}

TEST(StreamedPeople, TheStreamedDocumentIsTheWholeTreesSaveByteForByte)
{
    struct Row
    {
        const char *why;
        int boxes;
        COrgGenerator::EShape shape;
        bool scripts; ///< Greek and Cyrillic values in fonts named in those scripts
    };
    const Row rows[] = {
        {"an organisation", 400, COrgGenerator::EShape::Organisation, false},
        {"a chain", 150, COrgGenerator::EShape::Chain, false},
        {"a flat chart", 300, COrgGenerator::EShape::Flat, false},
        {"values and font names in other scripts", 40, COrgGenerator::EShape::Organisation, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        Organisation org(row.boxes, row.shape);
        ASSERT_TRUE(org.built);
        if (row.scripts) {
            const std::vector<kvx::CPosition *> boxes = shownBoxes(*org.project);
            ASSERT_GE(boxes.size(), 3u);
            // Font names the document's code page cannot hold go as character references.
            giveLookAndValue(org, boxes[0], COrgFields::departmentField, 161, "Αριάλ Ελληνικά",
                             "Οικονομικά και Ανάπτυξη");
            giveLookAndValue(org, boxes[1], COrgFields::departmentField, 204, "Шрифт",
                             "Отдел продаж, Москва");
            giveLookAndValue(org, boxes[2], COrgFields::departmentField, 0, "Times & <Roman>",
                             "Ventes & Développement ]]> fin");
        }
        const QByteArray kept = keptDocument(*org.project);
        ASSERT_FALSE(kept.isEmpty());
        int result = -1;
        const QByteArray streamed = WrittenDocument(*org.project, &result);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(kept.count("<ztml:person "), streamed.count("<ztml:person "));
        EXPECT_GT(streamed.count("<ztml:person "), 0);
        ASSERT_TRUE(streamed == kept) << "sizes " << streamed.size() << " and " << kept.size();
        if (row.scripts) {
            EXPECT_TRUE(streamed.contains("&#913;")) << "a Greek name as a character reference";
            EXPECT_TRUE(streamed.contains("&#1064;")) << "a Cyrillic name as a character reference";
        }
    }
}

// The hierarchy is streamed too: department groups, co-managers with their co-boxes,
// collapsed branches and sub-charts broken off at boxes come out as the tree's save writes
// them.
TEST(StreamedPeople, TheStreamedHierarchyIsTheWholeTreesSaveWithGroupsCoManagersAndSubCharts)
{
    Organisation org(600, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    const std::vector<kvx::CPosition *> managers = ManagersOf(org, 3);
    ASSERT_GT(managers.size(), 12u);
    int broken = 0;
    for (std::size_t at = 0; at < managers.size(); ++at) {
        kvx::CPosition &manager = *managers[at];
        if (at % 4 == 0) {
            kvx::CHierarchy *hierarchy = manager.OwnHierarchy();
            ASSERT_NE(hierarchy, nullptr);
            kvx::CHierarchyEdit edit(*hierarchy);
            kvx::CDoingScope step(org.project.Get());
            kvx::XPtr<kvx::CPosition> group;
            edit.AddDemoteGroup(&group, &manager, -1);
            ASSERT_TRUE(group);
        } else if (at % 4 == 2 && std::all_of(manager.Children().begin(), manager.Children().end(),
                                              [](const kvx::XPtr<kvx::CPosition> &child) {
                                                  return child->GetKind() == kvx::CPosition::pkSubordinate &&
                                                         child->Children().empty();
                                              })) {
            kvx::XPropAuto<kvx::CBranchLayoutProp> property(kvx::CBranchLayout::mBranchStyle);
            property.m_branchStyle = kvx::bsCoManagers;
            ASSERT_EQ(org.project->ExecuteCommand(kvx::XCommand(
                          static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&manager)),
                          static_cast<kvx::XProperty *>(&property))),
                      0);
        } else if (at % 4 == 3 && broken < 2) {
            kvx::XPtr<kvx::XChSubChart> made;
            kvx::CDoingScope step(org.project.Get());
            manager.CreateSubChart(&made, true);
            ASSERT_TRUE(made);
            ++broken;
        }
    }
    org.project->ClearHistory(true, true);
    const QByteArray kept = keptDocument(*org.project);
    ASSERT_FALSE(kept.isEmpty());
    int result = -1;
    const QByteArray streamed = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(streamed.contains("type=\"department\""));
    EXPECT_TRUE(streamed.contains("type=\"comanagers\""));
    EXPECT_TRUE(streamed.contains("type=\"cobox\""));
    EXPECT_TRUE(streamed.contains("type=\"assistants\""));
    EXPECT_EQ(streamed.count("breakAt=\"true\""), 2);
    ASSERT_TRUE(streamed == kept) << "sizes " << streamed.size() << " and " << kept.size();
}

TEST(StreamedPeople, AProjectWithoutBoxesIsSavedAsItsTree)
{
    const auto project = kvx::CProject::MakeProject();
    ZT4::CBodyWriter streamed(project.Get(), ZT4::CBodyWriter::EPeople::streamed);
    ASSERT_TRUE(streamed.Run());
    QByteArray bytes;
    ASSERT_TRUE(streamed.SaveDocument(bytes));
    EXPECT_EQ(bytes, keptDocument(*project));
    EXPECT_FALSE(bytes.isEmpty());
}

std::atomic<long> allocationsLeft{-1};
std::atomic<bool> allocationFailed{false};
xmlFreeFunc savedFree = nullptr;
xmlMallocFunc savedMalloc = nullptr;
xmlReallocFunc savedRealloc = nullptr;
xmlStrdupFunc savedStrdup = nullptr;

bool spendAllocation()
{
    if (allocationsLeft.load() < 0)
        return true;
    if (allocationsLeft.fetch_sub(1) <= 0) {
        allocationFailed = true;
        return false;
    }
    return true;
}
void *failingMalloc(size_t size) { return spendAllocation() ? savedMalloc(size) : nullptr; }
void *failingRealloc(void *block, size_t size)
{
    return spendAllocation() ? savedRealloc(block, size) : nullptr;
}
char *failingStrdup(const char *text) { return spendAllocation() ? savedStrdup(text) : nullptr; }
void quiet(void *, const char *, ...) {}

/// While it lives, the document model's allocations succeed `count` times, then one fails.
struct FailingAllocations
{
    explicit FailingAllocations(long count)
    {
        xmlMemGet(&savedFree, &savedMalloc, &savedRealloc, &savedStrdup);
        allocationsLeft = count;
        allocationFailed = false;
        xmlMemSetup(savedFree, failingMalloc, failingRealloc, failingStrdup);
        xmlSetGenericErrorFunc(nullptr, &quiet);
    }
    ~FailingAllocations()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xmlMemSetup(savedFree, savedMalloc, savedRealloc, savedStrdup);
        allocationsLeft = -1;
    }
};

TEST(StreamedPeople, AFailedStepWhileThePeopleAreStreamedFailsTheSaveWith153)
{
    Organisation org(3, COrgGenerator::EShape::Flat);
    ASSERT_TRUE(org.built);
    int code = -1;
    const QByteArray reference = WrittenDocument(*org.project, &code);
    ASSERT_EQ(code, 0);
    int failures = 0;
    // Every tenth allocation of the build and save, and each of the last ones, fails once.
    for (long count = 0;; count += count < 200 ? 1 : 10) {
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get()));
        bool failed = false;
        {
            FailingAllocations failing(count);
            code = writer->WriteProject(org.project.Get());
            failed = allocationFailed.load();
        }
        if (!failed)
            break;
        ++failures;
        if (code == 0) {
            ASSERT_TRUE(sink->bytes == reference) << "allocation " << count << ": a partial document";
        } else {
            EXPECT_EQ(code, 153) << "allocation " << count;
            EXPECT_EQ(sink->writes, 0) << "allocation " << count;
        }
    }
    EXPECT_GT(failures, 200);
}

} // namespace StreamedPeopleTest
