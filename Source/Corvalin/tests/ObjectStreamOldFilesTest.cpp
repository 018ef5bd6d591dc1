// The links the object stream rebuilds for older files: the persons of records, kept in
// offices by files of 7.1 and earlier, and the links of profile items, kept in their caption
// text before 7.1. The old files are written by the engine's own viewer writer at that
// version where it writes what the case needs, else coded record by record.

#include "BytesSource.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Completion/RecordMap.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/OldFileLinks.h"
#include "Corvalin/ObjectStream/StreamEncoder.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Profiles/Profile.h"
#include "Corvalin/Profiles/ProfileItem.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Office.h"
#include "ObjectStreamFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <map>
#include <utility>
#include <vector>

namespace kvx::test::ObjectStreamOldFilesTest {

using object_stream::Host;
using object_stream::KeepingSink;
using object_stream::NewProject;

QByteArray viewerFile(CProject &project, int code)
{
    KeepingSink sink;
    XPtr<QY5::CWriter> writer;
    writer.Assign(new QY5::CWriter(&sink, code));
    EXPECT_EQ(writer->WriteProject(&project), 0) << "code " << code;
    return sink.bytes;
}

int readViewerFile(CProject &project, const QByteArray &bytes)
{
    object_stream::Empty(project);
    BytesSource source(bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    return reader->Read(&project);
}

/// Reads a bare object stream of a file of `version` into `project`, emptied first.
int readStream(CProject &project, const QByteArray &bytes, std::int32_t version)
{
    project.BeginBatch();
    project.Clear();
    int result = -1;
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        storage->SetFileVersion(version);
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        try {
            result = QY5::DecodeObjectStream(buffer, *storage);
        } catch (int thrown) {
            result = thrown;
        }
    }
    project.EndBatch();
    return result;
}

/// The person (id, -1 for none) every record of the project shows, by (scenario, hierarchy,
/// record).
using RecordKey = std::vector<int>;
std::map<RecordKey, int> personsOfRecords(CProject &project)
{
    struct Collect final : XDataAction
    {
        void Apply(CDataUnknown *object) override
        {
            auto *record = ExactCast<CRecord>(object);
            if (!record)
                return;
            CDataUnknown *hierarchy = record->GetHolder();
            CDataUnknown *scenario = hierarchy ? hierarchy->GetHolder() : nullptr;
            found[{scenario ? scenario->GetId() : 0, hierarchy ? hierarchy->GetId() : 0,
                   record->GetId()}] = record->PersonId();
        }
        std::map<RecordKey, int> found;
    } collect;
    project.forAllData(collect);
    return collect.found;
}

TEST(ObjectStreamOldFiles, RecordsOfOldViewerFilesShowThePersonsTheirOfficesName)
{
    Host host;
    XPtr<CProject> source = object_stream::NamedOrganisation(host, 40);
    ASSERT_TRUE(source);
    source->VersionInfo().SetFileType(31, -1);
    const std::map<RecordKey, int> expected = personsOfRecords(*source);
    int shown = 0;
    for (const auto &[key, person] : expected)
        shown += person != -1;
    ASSERT_GE(shown, 20) << "the organisation's records show persons";

    // 6.03 and 7.1 keep the links in offices only; 8.2 keeps them in the records.
    for (int code : {11, 15, 19}) {
        const QByteArray file = viewerFile(*source, code);
        XPtr<CProject> copy = NewProject(host, false);
        ASSERT_EQ(readViewerFile(*copy, file), 0) << code;
        EXPECT_EQ(personsOfRecords(*copy), expected) << "code " << code;
        EXPECT_TRUE(copy->RecordMap().IsEmpty()) << "nothing filed is left behind, code " << code;
    }
}

/// A scenario of an old file coded by hand: persons, offices, then a hierarchy of records.
struct OldScenario
{
    int id;
    std::vector<int> persons;
    std::vector<std::pair<int, int>> offices; ///< record id, person id
    std::vector<int> records;
};

QByteArray oldStream(const std::vector<OldScenario> &scenarios, bool cutInsideAnOffice = false)
{
    struct Sink final : QY5::IStreamSink
    {
        bool WriteBytes(const void *data, long length) override
        {
            bytes.append(static_cast<const char *>(data), length);
            return true;
        }
        QByteArray bytes;
    } sink;
    QY5::CStreamEncoder out(&sink);
    const std::int32_t code71 = 15;
    out.BeginRecord(ciProject, 0);
    out.Property(QY5::CLoadStorage::formatCodeTag, &code71, 1);
    out.Property(-1, nullptr, 0);
    for (const OldScenario &scenario : scenarios) {
        out.BeginRecord(ciScenario, scenario.id);
        out.Property(-1, nullptr, 0);
        for (int person : scenario.persons) {
            out.BeginRecord(ciPerson, person);
            out.Property(-1, nullptr, 0);
            out.EndRecord();
        }
        for (const auto &[record, person] : scenario.offices) {
            out.BeginRecord(ciOffice, record);
            out.Property(COffice::personTag, &person, 1);
            if (cutInsideAnOffice) {
                out.Flush();
                return sink.bytes;
            }
            out.Property(-1, nullptr, 0);
            out.EndRecord();
        }
        out.BeginRecord(ciHierarchy, 1);
        out.Property(-1, nullptr, 0);
        for (int record : scenario.records) {
            out.BeginRecord(ciRecord, record);
            out.Property(-1, nullptr, 0);
            out.EndRecord();
        }
        out.EndRecord();
        out.EndRecord();
    }
    out.EndRecord();
    out.Flush();
    EXPECT_EQ(out.Error(), 0);
    return sink.bytes;
}

TEST(ObjectStreamOldFiles, OfficesLinkOnlyTheRecordsOfTheirOwnScenarioToPersonsThatExist)
{
    Host host;
    // Scenario 1: record 5 shows person 3, record 6 names a person the file lacks, record 8
    // has no office. Scenario 2 repeats record 5 without an office: it shows nobody.
    const std::vector<OldScenario> scenarios = {
        {1, {3, 4}, {{5, 3}, {6, 999}, {7, 4}}, {5, 6, 7, 8}},
        {2, {3}, {}, {5}},
    };
    const QByteArray stream = oldStream(scenarios);
    struct Case
    {
        const char *name;
        std::int32_t version;
        std::map<RecordKey, int> persons;
    };
    const Case cases[] = {
        {"7.1",
         0x710F2,
         {{{1, 1, 5}, 3}, {{1, 1, 6}, -1}, {{1, 1, 7}, 4}, {{1, 1, 8}, -1}, {{2, 1, 5}, -1}}},
        {"6.03",
         0x603F2,
         {{{1, 1, 5}, 3}, {{1, 1, 6}, -1}, {{1, 1, 7}, 4}, {{1, 1, 8}, -1}, {{2, 1, 5}, -1}}},
        // From 8.0 the records hold the link themselves: offices are read and dropped.
        {"8.2",
         0x820F2,
         {{{1, 1, 5}, -1}, {{1, 1, 6}, -1}, {{1, 1, 7}, -1}, {{1, 1, 8}, -1}, {{2, 1, 5}, -1}}},
    };
    for (const Case &c : cases) {
        XPtr<CProject> project = NewProject(host, false);
        ASSERT_TRUE(project);
        ASSERT_EQ(readStream(*project, stream, c.version), 0) << c.name;
        EXPECT_EQ(personsOfRecords(*project), c.persons) << c.name;
        EXPECT_TRUE(project->RecordMap().IsEmpty()) << c.name;
    }
}

TEST(ObjectStreamOldFiles, AStreamCutInsideAnOfficeIsRefusedAndFilesNothing)
{
    Host host;
    XPtr<CProject> project = NewProject(host, false);
    ASSERT_TRUE(project);
    const QByteArray cut = oldStream({{1, {3}, {{5, 3}}, {5}}}, true);
    EXPECT_EQ(readStream(*project, cut, 0x710F2), 180);
    EXPECT_TRUE(project->RecordMap().IsEmpty());
    // A stream whose office closes without the scenario: the read is refused as well.
    QByteArray unbalanced = oldStream({{1, {3}, {{5, 3}}, {5}}});
    unbalanced.append("\xC0\xC0\xC0\xC0", 4);
    XPtr<CProject> other = NewProject(host, false);
    EXPECT_EQ(readStream(*other, unbalanced, 0x710F2), 0) << "bytes after the root are not read";
    EXPECT_TRUE(other->RecordMap().IsEmpty());
}

// ---- profile links ----------------------------------------------------------------------

TEST(ObjectStreamOldFiles, InternetAddressesAreTold)
{
    const std::pair<const char16_t *, bool> cases[] = {
        {u"https://intra.example.org/staff?id=7", true},
        {u"http://example.org", true},
        {u"ftp://files.example.org/charts", true},
        {u"www.example.org", true},
        {u"mailto:hr@example.org", true},
        {u"  http://example.org  ", true},
        {u"Head of sales", false},
        {u"http:/broken", false},
        {u"mailto:nobody", false},
        {u"www.", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"", false},
    };
    for (const auto &[text, address] : cases)
        EXPECT_EQ(QY5::COldFileLinks::IsInternetAddress(QString::fromUtf16(text)), address)
            << QString::fromUtf16(text).toStdString();
}

struct ProfileCase
{
    const char16_t *caption;
    const char16_t *link; ///< the item's own link; empty for none
};

constexpr ProfileCase profileCases[] = {
    {u"https://intra.example.org/staff", u""},
    {u"www.example.org", u"https://own.example.org"},
    {u"Head of sales", u""},
    {u"", u""},
};

/// A project with one profile of one item per case, each showing another field; `profileId`
/// is that profile's id.
XPtr<CProject> projectWithProfile(Host &host, int &profileId)
{
    XPtr<CProject> project = object_stream::NamedOrganisation(host, 6);
    if (!project)
        return project;
    project->VersionInfo().SetFileType(31, -1);
    std::vector<XPtr<CDataUnknown>> fields = ChildObjectsOf(project.Get(), ciFieldDef);
    EXPECT_GE(fields.size(), std::size(profileCases));
    CDoingScope step(project.Get());
    XPtr<XChProfile> made;
    project->NewProfile(&made);
    auto *profile = dynamic_cast<CProfile *>(made.Get());
    EXPECT_TRUE(profile);
    profileId = profile ? profile->GetId() : 0;
    std::size_t next = 0;
    for (const ProfileCase &c : profileCases) {
        XPtr<XChProfileItem> added;
        if (!profile || next >= fields.size() ||
            !profile->AddItem(&added, fields[next++]->GetId(), nullptr))
            break;
        auto *item = dynamic_cast<CProfileItem *>(added.Get());
        const QString caption = QString::fromUtf16(c.caption);
        const QString link = QString::fromUtf16(c.link);
        if (!caption.isEmpty())
            item->SetFieldValue(CProfileItem::tagCaptionText, caption.utf16(), int(caption.size()));
        if (!link.isEmpty())
            item->SetFieldValue(CProfileItem::tagSecondText, link.utf16(), int(link.size()));
    }
    return project;
}

std::vector<std::pair<QString, QString>> profileItemTexts(CProject &project, int profileId)
{
    std::vector<std::pair<QString, QString>> out;
    for (const XPtr<CDataUnknown> &profile : ChildObjectsOf(&project, ciProfile))
        if (profile->GetId() == profileId)
        for (const XPtr<CDataUnknown> &object : ChildObjectsOf(profile.Get(), ciProfileItem))
            if (auto *item = ExactCast<CProfileItem>(object.Get()))
                out.emplace_back(item->CaptionText(), item->SecondText());
    return out;
}

TEST(ObjectStreamOldFiles, ACaptionThatIsAnInternetAddressBecomesTheLinkOfAnItemBefore71)
{
    Host host;
    int profileId = 0;
    XPtr<CProject> source = projectWithProfile(host, profileId);
    ASSERT_TRUE(source);
    ASSERT_EQ(profileItemTexts(*source, profileId).size(), std::size(profileCases));
    auto expect = [](bool converted, bool ownLinkKept) {
        std::vector<std::pair<QString, QString>> out;
        for (const ProfileCase &c : profileCases) {
            const QString caption = QString::fromUtf16(c.caption);
            QString link = QString::fromUtf16(c.link);
            if (!ownLinkKept)
                link.clear();
            if (converted && link.isEmpty() && QY5::COldFileLinks::IsInternetAddress(caption))
                link = caption;
            out.emplace_back(caption, link);
        }
        return out;
    };
    struct Case
    {
        int code;
        bool converted;  ///< the caption text serves as the link
        bool ownLinkKept; ///< the version writes the item's own link
    };
    // A 7.1 viewer file announces 0x700F2 to the reader: its items are converted too, and
    // the item's own link, read after the caption, stands.
    const Case cases[] = {{11, true, false}, {15, true, true}, {19, false, true}, {31, false, true}};
    for (const Case &c : cases) {
        XPtr<CProject> copy = NewProject(host, false);
        ASSERT_EQ(readViewerFile(*copy, viewerFile(*source, c.code)), 0) << c.code;
        EXPECT_EQ(profileItemTexts(*copy, profileId), expect(c.converted, c.ownLinkKept)) << "code " << c.code;
    }
}

TEST(ObjectStreamOldFiles, ARawStreamReadsAsAnOldFileWithItsProfileLinks)
{
    // A raw "qy5" stream carries no version: it is read as the oldest (1.1), so its profile
    // items' captions that are internet addresses become their links.
    struct Sink final : QY5::IStreamSink
    {
        bool WriteBytes(const void *data, long length) override
        {
            bytes.append(static_cast<const char *>(data), length);
            return true;
        }
        QByteArray bytes;
    } sink;
    sink.bytes = QByteArray("qy5\0", 4);
    QY5::CStreamEncoder out(&sink);
    const std::int32_t code = 7;
    out.BeginRecord(ciProject, 0);
    out.Property(QY5::CLoadStorage::formatCodeTag, &code, 1);
    out.Property(-1, nullptr, 0);
    out.BeginRecord(ciProfile, 1);
    out.Property(-1, nullptr, 0);
    const QString captions[] = {QStringLiteral("http://example.org/a"), QStringLiteral("Sales")};
    int id = 1;
    for (const QString &caption : captions) {
        out.BeginRecord(ciProfileItem, id++);
        out.Property(CProfileItem::tagCaptionText, caption.utf16(), int(caption.size()));
        out.Property(-1, nullptr, 0);
        out.EndRecord();
    }
    out.EndRecord();
    out.EndRecord();
    out.Flush();
    ASSERT_EQ(out.Error(), 0);

    Host host;
    XPtr<CProject> project = NewProject(host, false);
    ASSERT_TRUE(project);
    ASSERT_EQ(readViewerFile(*project, sink.bytes), 0);
    const std::vector<std::pair<QString, QString>> expected = {
        {captions[0], captions[0]}, {captions[1], QString()}};
    EXPECT_EQ(profileItemTexts(*project, 1), expected);
}

} // namespace kvx::test::ObjectStreamOldFilesTest
