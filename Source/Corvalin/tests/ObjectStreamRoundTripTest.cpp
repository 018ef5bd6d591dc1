// The object stream over real projects: a generated organisation written and read into a new
// project compares equal and writes the same bytes again; records the model cannot place are
// skipped with their subtree.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "HolderDoubles.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/ObjectStream/StreamEncoder.h"
#include "Smorvale/Expression/Expression.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace kvx::test::ObjectStreamRoundTripTest {

using object_stream::Host;
using object_stream::NamedOrganisation;
using object_stream::NewProject;

using object_stream::BytesSink;

QByteArray written(CProject &project)
{
    return object_stream::WrittenStream(project);
}

/// Reads `bytes` into `project`, emptied first, in one batch.
int readInto(CProject &project, const QByteArray &bytes, int *skipped = nullptr)
{
    project.BeginBatch();
    project.Clear();
    XPtr<QY5::CLoadStorage> storage;
    storage.Assign(new QY5::CLoadStorage(&project));
    QY5::CLoadBuffer buffer;
    buffer.SetBlock(bytes);
    const int result = QY5::DecodeObjectStream(buffer, *storage);
    if (skipped)
        *skipped = storage->SkippedRecords();
    storage.Release();
    project.EndBatch();
    return result;
}

TEST(ObjectStreamRoundTrip, AGeneratedOrganisationReadsBackEqual)
{
    Host host;
    XPtr<CProject> source = NamedOrganisation(host, 200);
    ASSERT_TRUE(source);

    const QByteArray bytes = written(*source);
    ASSERT_GT(bytes.size(), 1000);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xEF) << "the project's record first";

    XPtr<CProject> copy = NewProject(host, false);
    ASSERT_TRUE(copy);
    int skipped = -1;
    ASSERT_EQ(readInto(*copy, bytes, &skipped), 0);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source));
    const std::vector<std::string> differences = CProjectComparer::Differences(*source, *copy);
    EXPECT_TRUE(differences.empty()) << differences.front();
    const QByteArray again = written(*copy);
    qsizetype at = 0;
    while (at < again.size() && at < bytes.size() && again[at] == bytes[at])
        ++at;
    EXPECT_EQ(at, bytes.size()) << "what was read writes the same bytes; first difference in "
                                << bytes.mid(std::max<qsizetype>(0, at - 24), 40).toHex().constData()
                                << " against "
                                << again.mid(std::max<qsizetype>(0, at - 24), 40).toHex().constData();
    EXPECT_EQ(again.size(), bytes.size());
}

TEST(ObjectStreamRoundTrip, KeysDrawnAfterAReadAreNotInUse)
{
    // A chart read from a file makes its spare sub-charts before the file's counter comes
    // back: numbers drawn after the read must not repeat any key a live object holds.
    Host host;
    XPtr<CProject> source = NamedOrganisation(host, 200);
    ASSERT_TRUE(source);
    const QByteArray bytes = written(*source);
    XPtr<CProject> copy = NewProject(host, false);
    ASSERT_TRUE(copy);
    ASSERT_EQ(readInto(*copy, bytes), 0);
    const std::int32_t counter = copy->Keys().GetUniqueNumber();
    EXPECT_EQ(counter, source->Keys().GetUniqueNumber()) << "the file's counter comes back";
    std::vector<std::int32_t> inUse;
    for (int drawn = 0; drawn < 300; ++drawn) {
        const std::int32_t number = copy->Keys().NextKeyNumber();
        if (copy->Keys().FindByUniqueKey((std::int64_t(ciProject) << 32) | std::uint32_t(number)))
            inUse.push_back(number);
    }
    EXPECT_TRUE(inUse.empty()) << inUse.size() << " numbers repeat a live key, the first "
                               << inUse.front();
}

TEST(ObjectStreamRoundTrip, TheComparerNamesTheObjectAndTheField)
{
    Host host;
    XPtr<CProject> source = NewProject(host, true);
    ASSERT_TRUE(source);
    COrgGenerator generator(*source, 20);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CProjectRecording first = CProjectRecording::Take(*source);
    ASSERT_EQ(first.saveError, 0);
    EXPECT_TRUE(CProjectComparer::Differences(first, first).empty());

    // One property changed deep inside, one child left out.
    CProjectRecording changed = first;
    std::size_t field = 0;
    int depth = 0;
    for (std::size_t i = 0; i < changed.events.size(); ++i) {
        const auto &event = changed.events[i];
        depth += event.kind == CProjectRecording::EKind::Begin   ? 1
                 : event.kind == CProjectRecording::EKind::End ? -1
                                                                 : 0;
        if (depth >= 3 && event.kind == CProjectRecording::EKind::Field && !event.data.isEmpty()) {
            field = i;
            break;
        }
    }
    ASSERT_GT(field, 0u);
    changed.events[field].data[0] = char(changed.events[field].data[0] ^ 0x5A);
    std::vector<std::string> found = CProjectComparer::Differences(first, changed);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("the field " + std::to_string(changed.events[field].tag)),
              std::string::npos)
        << found[0];
    EXPECT_NE(found[0].find("-48:"), std::string::npos) << "the path starts at the project";

    CProjectRecording shorter = first;
    shorter.events.erase(shorter.events.end() - 3, shorter.events.end() - 1);
    found = CProjectComparer::Differences(first, shorter);
    EXPECT_FALSE(found.empty());
}

TEST(ObjectStreamRoundTrip, AnUnknownClassIsSkippedWithItsSubtree)
{
    Host host;
    XPtr<CProject> project = NewProject(host, false);
    ASSERT_TRUE(project);
    // The project; an object of class 7777 with a child of a known class; then a constant.
    QByteArray stream;
    for (int byte : {0xEF, 0x80, 0x00, 0xFF,                   // project -48:0
                     0x9E, 0x61, 0x80, 0x01, 0xFF,             // 7777:1
                     0xE0, 0x80, 0x09, 0xFF, 0xC0, 0xC0,       // -33:9 inside it
                     0xC0, 0xC0,                               // close 7777:1
                     0xE0, 0x80, 0x05, 0xFF, 0xC0, 0xC0,       // -33:5, a sibling
                     0xC0, 0xC0})
        stream.append(char(byte));
    int skipped = -1;
    ASSERT_EQ(readInto(*project, stream, &skipped), 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(Holds(*project, ciConstant, 5)) << "the next sibling is read";
    EXPECT_FALSE(Holds(*project, ciConstant, 9)) << "the skipped record's child is not";
}

TEST(ObjectStreamRoundTrip, AnEndWithoutAnOpenRecordThrows)
{
    Host host;
    XPtr<CProject> project = NewProject(host, false);
    ASSERT_TRUE(project);
    XPtr<QY5::CLoadStorage> storage;
    storage.Assign(new QY5::CLoadStorage(project.Get()));
    EXPECT_THROW(storage->EndObject(-48, 0, true), int);
    // Records the storage skips are balanced by their own ends.
    storage->BeginObject(-48, 0, true);
    storage->BeginObject(7777, 1, true);
    storage->EndObject(7777, 1, true);
    EXPECT_EQ(storage->Current(), static_cast<CDataUnknown *>(project.Get()));
    storage->EndObject(-48, 0, true);
    EXPECT_EQ(storage->Current(), nullptr);
}

TEST(ObjectStreamRoundTrip, TheSaveAnswersTheMarkPassAndTheSinksFailures)
{
    // Without a project the mark pass fails: nothing is written.
    BytesSink sink;
    CStdMarkedOverseer none(nullptr);
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &none, QY5::CStreamTarget()));
    int error = 0;
    EXPECT_FALSE(storage->Save(&error));
    EXPECT_EQ(error, -5);
    EXPECT_TRUE(sink.bytes.isEmpty());

    // A sink that refuses: 105, after the walk ran to its end.
    struct Refusing final : QY5::IStreamSink
    {
        bool WriteBytes(const void *, long) override
        {
            ++calls;
            return false;
        }
        int calls = 0;
    } refusing;
    Host host;
    XPtr<CProject> source = NamedOrganisation(host, 20);
    ASSERT_TRUE(source);
    CStdMarkedOverseer overseer(source.Get());
    storage.Assign(new QY5::CSaveStorage(&refusing, &overseer, QY5::CStreamTarget()));
    EXPECT_FALSE(storage->Save(&error));
    EXPECT_EQ(error, 105);
    EXPECT_EQ(refusing.calls, 1) << "nothing is offered after the first refusal";
    EXPECT_FALSE(source->Steps().IsMarkedCopyMode()) << "the pass closed";

    // The project record carries the version's product name and format code.
    QY5::CStreamTarget older;
    older.version = 0x900F2;
    older.formatCode = 23;
    older.productName = QStringLiteral("Zentrel 9.0");
    BytesSink nine;
    storage.Assign(new QY5::CSaveStorage(&nine, &overseer, older));
    ASSERT_TRUE(storage->Save(&error));
    EXPECT_TRUE(nine.bytes.contains(QByteArray("\xDA\x17\x00\x00\x00", 5))) << "tag 36: 23";
    EXPECT_TRUE(nine.bytes.contains(QByteArray("Zentrel 9.0"))) << "tag 99, narrow";
    EXPECT_FALSE(nine.bytes.contains(QByteArray("Zentrel 11.0")));
}

TEST(ObjectStreamRoundTrip, FilesBefore7KeepTheirCriteriaInTheirRules)
{
    Host host;
    struct Case
    {
        const char *name;
        std::vector<int> bytes;
        bool conversion;
    };
    const Case cases[] = {
        {"a 6.03 viewer file", {0xEF, 0x80, 0x00, 0xDA, 11, 0, 0, 0, 0xFF, 0xC0, 0xC0}, true},
        {"a 5.1.5 chart code", {0xEF, 0x80, 0x00, 0xDA, 5, 0, 0, 0, 0xFF, 0xC0, 0xC0}, true},
        {"a 7.1 viewer file", {0xEF, 0x80, 0x00, 0xDA, 15, 0, 0, 0, 0xFF, 0xC0, 0xC0}, false},
        {"a current file", {0xEF, 0x80, 0x00, 0xDA, 31, 0, 0, 0, 0xFF, 0xC0, 0xC0}, false},
        // Criteria (class 4020, 0x8F 0xB4) stored before a group (-14) directly
        // under the project: the rules still name their criteria the old way.
        {"criteria before a top-level group",
         {0xEF, 0x80, 0x00, 0xDA, 31, 0, 0, 0, 0xFF, 0x8F, 0xB4, 0x80, 0x02, 0xFF, 0xC0, 0xC0,
          0xCD, 0x80, 0x03, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0},
         true},
        // A current file: each criteria's own group (the same id) after the criteria.
        {"criteria followed by their own groups",
         {0xEF, 0x80, 0x00, 0xDA, 31, 0, 0, 0, 0xFF, 0x8F, 0xB4, 0x80, 0x02, 0xFF, 0xC0, 0xC0,
          0xCD, 0x80, 0x02, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0},
         false},
        {"a top-level group without criteria before it",
         {0xEF, 0x80, 0x00, 0xDA, 31, 0, 0, 0, 0xFF, 0xCD, 0x80, 0x03, 0xFF, 0xC0, 0xC0, 0xC0,
          0xC0},
         false},
    };
    for (const Case &c : cases) {
        XPtr<CProject> project = NewProject(host, false);
        ASSERT_TRUE(project);
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(project.Get()));
        QByteArray stream;
        for (int byte : c.bytes)
            stream.append(char(byte));
        project->BeginBatch();
        project->Clear();
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(stream);
        EXPECT_EQ(QY5::DecodeObjectStream(buffer, *storage), 0) << c.name;
        project->EndBatch();
        EXPECT_EQ(storage->ConversionOn(), c.conversion) << c.name;
    }
}

QByteArray expressionBytes(bool constant)
{
    XPtr<CExpression> expression = CExpression::New(constant);
    QByteArray bytes(qsizetype(expression->SizeEx()), 0);
    EXPECT_TRUE(expression->SaveEx(bytes.data(), long(bytes.size())));
    return bytes;
}

std::vector<XPtr<CDataUnknown>> criteriaOf(CProject &project)
{
    std::vector<XPtr<CDataUnknown>> out;
    for (const XPtr<CDataUnknown> &criteria : ChildObjectsOf(&project, ciCriteria))
        if (criteria->GetId() != 0) // the built-in "All Boxes"
            out.push_back(criteria);
    return out;
}

QString nameOf(CDataUnknown *object)
{
    XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

TEST(ObjectStreamRoundTrip, RulesOfAnOldFileShareTheirIdenticalCriteria)
{
    Host host;
    XPtr<CProject> project = NewProject(host, false);
    ASSERT_TRUE(project);
    const QByteArray same = expressionBytes(true);
    const QByteArray other = expressionBytes(false);
    ASSERT_NE(same, other);
    BytesSink sink;
    QY5::CStreamEncoder out(&sink);
    const std::int32_t code603 = 11;
    const std::uint8_t on = 1;
    out.BeginRecord(ciProject, 0);
    out.Property(36, &code603, 1);
    out.Property(-1, nullptr, 0);
    struct Rule
    {
        int rules;
        const char16_t *name;
        const QByteArray *expression;
    };
    for (const Rule &rule : {Rule{1, nullptr, &same}, Rule{2, nullptr, &same},
                             Rule{3, u"Rule 7", &other}}) {
        out.BeginRecord(ciClamping, rule.rules);
        out.Property(-1, nullptr, 0);
        out.BeginRecord(ciClampingItem, 1);
        out.Property(16, &on, 1);
        out.Property(-1, nullptr, 0);
        out.BeginRecord(ciRefGroup, 1);
        if (rule.name)
            out.Property(3, rule.name, 0);
        out.Property(17, rule.expression->constData(), int(rule.expression->size()));
        out.Property(-1, nullptr, 0);
        out.EndRecord();
        out.EndRecord();
        out.EndRecord();
    }
    out.EndRecord();
    out.Flush();
    ASSERT_EQ(out.Error(), 0);

    int skipped = -1;
    ASSERT_EQ(readInto(*project, sink.bytes, &skipped), 0);
    EXPECT_EQ(skipped, 0);
    const std::vector<XPtr<CDataUnknown>> criteria = criteriaOf(*project);
    ASSERT_EQ(criteria.size(), 2u) << "the two identical unnamed criteria are one";
    std::vector<int> criteriaIds;
    for (const auto &one : criteria)
        criteriaIds.push_back(one->GetId());
    // Each rule set holds the item of the criteria its rule was converted to, and no item of
    // a criteria that is gone (a rule set may keep items of the project's other criteria).
    std::vector<std::vector<int>> itemIds;
    for (int rules : {1, 2, 3}) {
        XPtr<CDataUnknown> set;
        ASSERT_TRUE(FindChildObject(project.Get(), ciClamping, rules, &set)) << rules;
        std::vector<int> ids;
        for (const XPtr<CDataUnknown> &item : ChildObjectsOf(set.Get(), ciClampingItem)) {
            ids.push_back(item->GetId());
            EXPECT_NE(std::find(criteriaIds.begin(), criteriaIds.end(), item->GetId()),
                      criteriaIds.end())
                << "rule set " << rules << " keeps an item of a criteria that is gone";
        }
        itemIds.push_back(ids);
    }
    auto holds = [](const std::vector<int> &ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const int shared = criteriaIds[0];
    const int named = criteriaIds[1];
    EXPECT_TRUE(holds(itemIds[0], shared));
    EXPECT_TRUE(holds(itemIds[1], shared)) << "both rules answer to one criteria";
    EXPECT_FALSE(holds(itemIds[1], named));
    EXPECT_TRUE(holds(itemIds[2], named));
    QStringList names;
    for (const auto &one : criteria)
        names << nameOf(one.Get());
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Criteria1"), QStringLiteral("Rule1")}));
}

} // namespace kvx::test::ObjectStreamRoundTripTest
