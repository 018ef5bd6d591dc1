// The chart-file reader: the probe, the check of the record stream, the passes with their stop
// requests, protected files and copies, the file information, and a current file written by
// the chart writer opened again equal to what was saved.

#include "BytesSource.h"
#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Boundary/ChartFormat.h"
#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "ProjectComparer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kvx::test::ChartFileReaderTest {

using namespace chart_file;

/// `bytes` opened through the engine's entry point; the project (null on failure).
XPtr<CProject> opened(Host &host, const QByteArray &bytes, int &result)
{
    BytesSource source(bytes);
    XProject *out = nullptr;
    result = XOpenProject(&out, &host.app, &source, -1, nullptr);
    XPtr<CProject> project;
    project.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    return project;
}

/// A generated organisation written by the chart writer alone (type 29).
QByteArray written(CProject &project)
{
    XPtr<KeepingFilter> filter;
    filter.Assign(new KeepingFilter);
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(filter.Get(), 29));
    writer->Begin(nullptr);
    EXPECT_EQ(writer->WriteProject(&project), 0);
    return filter->bytes;
}

bool isTableCode(int code)
{
    static const std::set<int> codes = {prStopped,          prFileUnreadable, prNoMatchingFormat,
                                        prViewerUnreadable, prFileTooShort,   prBrokenRecords,
                                        prReadFailed,       prStreamBroken,   prNoReaderOrWriter};
    return IsResultSuccess(code) || codes.count(code) != 0;
}

class ChartFileReader : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (source)
            source->ClearHistory(true, true);
    }
    Host host;
    object_stream::Host plain;
    XPtr<CProject> source;
};

TEST_F(ChartFileReader, ACurrentFileOpensAsSaved)
{
    source = object_stream::NamedOrganisation(plain, 40);
    ASSERT_TRUE(source);
    const QByteArray bytes = written(*source);
    const QByteArray files[2] = {bytes, QByteArray("\x01\x02\x03\x04") + bytes};
    for (const QByteArray &file : files) {
        const std::string prefix = "prefix " + std::to_string(file.size() - bytes.size());
        // Read by the reader alone, under the source's host: the project, object for object.
        XPtr<CProject> copy = object_stream::NewProject(plain, false);
        ASSERT_TRUE(copy);
        object_stream::Empty(*copy);
        BytesSource from(file);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&from, 16));
        XPtr<ZTX::CReader> reader;
        reader.Assign(new ZTX::CReader(filter.Get(), int(file.size() - bytes.size())));
        ASSERT_EQ(reader->Read(copy.Get()), 0) << prefix;
        EXPECT_EQ(copy->VersionInfo().FileType(), source->VersionInfo().FileType());
        const std::vector<std::string> differences = CProjectComparer::Differences(*source, *copy);
        EXPECT_TRUE(differences.empty()) << prefix << ": " << differences.front();
        copy->ClearHistory(true, true);
    }
    for (const QByteArray &file : files) {
        const std::string prefix = "prefix " + std::to_string(file.size() - bytes.size());
        // Opened through the engine's entry (which merges equal formats and files them anew,
        // as for any format): the same organisation, and again after one more save and open.
        int result = -1;
        XPtr<CProject> first = opened(host, file, result);
        ASSERT_EQ(result, 0) << prefix;
        ASSERT_TRUE(first);
        EXPECT_EQ(COrgCensus::Take(*first), COrgCensus::Take(*source));
        XPtr<CProject> second = opened(host, written(*first), result);
        ASSERT_EQ(result, 0) << prefix;
        ASSERT_TRUE(second);
        EXPECT_EQ(COrgCensus::Take(*second), COrgCensus::Take(*source));
        first->ClearHistory(true, true);
        second->ClearHistory(true, true);
    }
}

TEST_F(ChartFileReader, TheFactoryTakesChartFilesOnly)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int prefix; ///< -1: not a chart file
    };
    const std::vector<Case> cases = {
        {"the magic", QByteArray("UOCF"), 0},
        {"a protected file", QByteArray("protected."), 0},
        {"the magic after four bytes", QByteArray("abcdUOCF"), 4},
        {"a protected file after four bytes", QByteArray("abcdprotected."), 4},
        {"the magic cut short", QByteArray("UOC"), -1},
        {"the magic after three bytes", QByteArray("abcUOCF..."), -1},
        {"a viewer file", QByteArray("qyv\0\x1f\0\0\0", 8), -1},
    };
    for (const Case &row : cases) {
        EXPECT_EQ(ZTX::CReader::ProbePrefix(row.bytes.constData(), long(row.bytes.size())),
                  row.prefix)
            << row.name;
        for (int code : {-1, 0, 1, 5, 25, 29, 2, 3, 31, 33}) {
            BytesSource source(row.bytes);
            XPtr<CReadFilter> filter;
            filter.Assign(new CReadFilter(&source, 16));
            XPtr<XDataReader> reader;
            const bool codeTaken =
                code == -1 || code == 0 || (code >= 1 && code <= 29 && code % 4 == 1);
            const bool made = ChartReaderFactory(filter.Get(), &reader, code, nullptr);
            EXPECT_EQ(made, codeTaken && row.prefix >= 0) << row.name << ", code " << code;
            EXPECT_EQ(bool(reader), made) << row.name << ", code " << code;
        }
    }
}

TEST_F(ChartFileReader, TheCheckOfTheStreamGivesItsCodes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int result;
    };
    const QByteArray whole = stream(documentRecords());
    const std::vector<Case> cases = {
        {"the smallest document", whole, 0},
        {"nothing", QByteArray(), prFileUnreadable},
        {"17 bytes", whole.left(17), prFileTooShort},
        {"18 bytes of magic and trailer", stream(QByteArray()), 0},
        {"an end after the document", stream(documentRecords() + marker(0x6005)), 0},
        {"an end without a group", stream(marker(0x6005)), prBrokenRecords},
        {"an end inside the document that closes nothing", stream(documentRecords(marker(0x6005))),
         prBrokenRecords},
        {"a stray 0x6020 inside 0x4016",
         stream(documentRecords(marker(0x4016) + marker(0x6020) + marker(0x6016))), 0},
        {"a record cut short", stream(documentRecords(hex("25 00 08 00 01 02"))), prBrokenRecords},
        {"sums that disagree",
         [&] {
             QByteArray bytes = whole;
             bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 0x55);
             return bytes;
         }(),
         0},
        {"a document stamp of another kind",
         stream(record(0x0003, hex("08 00 e9 03 1a 0c 5c 00")) + marker(0x4001) +
                record(0x0002, hex("0a 00 03 00 f2 03 1a 0c 5c 00")) + marker(0x6001)),
         prBrokenRecords},
        {"a format stamp longer than its record",
         stream(record(0x0003, hex("09 00 e9 03 1a 0c 5c 00")) + marker(0x4001) + marker(0x6001)),
         prBrokenRecords},
        {"bytes after the document are never looked at",
         [&] {
             QByteArray bytes = QByteArray("UOCF") + documentRecords() + hex("ff 01");
             return bytes;
         }(),
         0},
    };
    for (const Case &row : cases) {
        Host host;
        EXPECT_EQ(readDirect(host, row.bytes), row.result) << row.name;
        EXPECT_EQ(readDirect(host, QByteArray("abcd") + row.bytes, 4), row.result)
            << row.name << ", after a 4-byte prefix";
    }
}

/// A handler of a group no file uses, registered for these tests: it writes down what it
/// receives, and the reader's own answers while it receives it.
constexpr std::uint16_t probeGroup = probe_group::chartFileReader;
constexpr std::uint16_t probeNested = 0x407D; // a group without a handler of its own

struct CProbeLog
{
    std::vector<std::string> seen;
    int made = 0;
    int dropped = 0;
};

CProbeLog &probeLog()
{
    static CProbeLog log;
    return log;
}

class CProbeGroup final : public ZTX::IGroupHandler
{
public:
    CProbeGroup() { ++probeLog().made; }
    ~CProbeGroup() override { ++probeLog().dropped; }
    void OnRecord(ZTX::CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        ++m_calls;
        std::string line = std::to_string(reader.Pass()) + " " +
                           QByteArray::number(tag, 16).toStdString() + " top " +
                           QByteArray::number(reader.GroupTop(), 16).toStdString() + " calls " +
                           std::to_string(m_calls);
        if (data)
            line += " [" + std::string(data, length) + "]";
        if (reader.GroupHandler(probeGroup) != this)
            line += " not found";
        probeLog().seen.push_back(line);
        if (length == 4 && std::string(data, 4) == "fail")
            ZTX::CReader::Fail(prBrokenRecords);
    }

private:
    int m_calls = 0; // kept across the passes of one read
};

const ZTX::CGroupHandlerRegistration probeRegistration(probeGroup, []() {
    return std::unique_ptr<ZTX::IGroupHandler>(new CProbeGroup);
});

TEST_F(ChartFileReader, AGroupWithAHandlerGetsItsRecordsInEveryPass)
{
    probeLog() = CProbeLog();
    const QByteArray inside = marker(probeGroup) + record(0x0101, "ab") + marker(probeNested) +
                              record(0x0102, "cd") + marker(probeNested | 0x2000) +
                              marker(probeGroup | 0x2000) + record(0x0103, "ef");
    EXPECT_EQ(readDirect(host, stream(documentRecords(inside))), prOk);
    std::vector<std::string> expected;
    int calls = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const std::string p = std::to_string(pass) + " ";
        auto call = [&](const std::string &what) {
            return p + what + " calls " + std::to_string(++calls);
        };
        expected.push_back(call("407e top 407e"));
        expected.push_back(call("101 top 407e") + " [ab]");
        expected.push_back(call("407d top 407d"));
        expected.push_back(call("102 top 407d") + " [cd]");
        expected.push_back(call("607d top 407d"));
        expected.push_back(call("607e top 407e"));
    }
    EXPECT_EQ(probeLog().seen, expected)
        << "the record after the group goes back to the enclosing handler";
    EXPECT_EQ(probeLog().made, 1) << "one handler a read";
    EXPECT_EQ(probeLog().dropped, 1) << "dropped when the read ends";

    probeLog() = CProbeLog();
    EXPECT_EQ(readDirect(host, stream(documentRecords(marker(probeGroup) + record(0x0101, "fail") +
                                                      marker(probeGroup | 0x2000)))),
              prBrokenRecords)
        << "a handler fails the read";
    EXPECT_EQ(probeLog().made, 1);
    EXPECT_EQ(probeLog().dropped, 1) << "dropped after a failed read too";
}

TEST_F(ChartFileReader, AStopRequestEndsTheFirstPassesOnly)
{
    const QByteArray bytes = stream(documentRecords());
    const int records = 4; // two stamps and the document's markers, in each pass
    for (int stopAt : {1, records, records + 1, 2 * records, 2 * records + 1, 3 * records}) {
        Host host;
        host.backing.readerAborted = false;
        host.backing.stopFromPoll = stopAt;
        const bool stopped = stopAt <= 2 * records;
        EXPECT_EQ(readDirect(host, bytes), stopped ? prStopped : prOk) << "poll " << stopAt;
    }
}

TEST_F(ChartFileReader, AProtectedFileOpensWithTheCommandLinePassword)
{
    const QByteArray plainBytes = stream(documentRecords());
    const QByteArray file = ztxcrypt::ProtectChartStream(QStringLiteral("Secret 7"), plainBytes);
    if (file.isEmpty())
        GTEST_SKIP() << "the chart cipher is not available in this process";

    Host host;
    host.app.passwords.commandLine = QByteArrayLiteral("Secret 7");
    int result = -1;
    XPtr<CProject> project = opened(host, file, result);
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->VersionInfo().FileType(), 1) << "read as a down-level chart file";
    EXPECT_TRUE(host.app.passwords.dialogTypes.empty());
    project->ClearHistory(true, true);

    Host asking;
    asking.app.passwords.answers = {QStringLiteral("wrong"), QStringLiteral("Secret 7")};
    EXPECT_EQ(readDirect(asking, file), 0);
    EXPECT_EQ(asking.app.passwords.dialogTypes.size(), 1u);
    EXPECT_EQ(asking.app.passwords.tries, 2);

    Host refused;
    refused.app.passwords.answers = {QStringLiteral("wrong")};
    EXPECT_EQ(readDirect(refused, file), prBrokenRecords) << "left undeciphered";

    // The file information tells of the protection without a password.
    BytesSource bytes(file);
    CProjectFileInfo info;
    EXPECT_EQ(XGetProjectInfo(&info, &bytes, 0x27), 0);
    EXPECT_TRUE(info.flags & CProjectFileInfo::fiPasswordProtected);
    EXPECT_EQ(info.programVersion, 0x100F2u);
    EXPECT_EQ(info.count, -1);
}

TEST_F(ChartFileReader, AProtectedCopyNeedsItsPassword)
{
    source = object_stream::NamedOrganisation(plain, 12);
    ASSERT_TRUE(source);
    setPassword(*source, QStringLiteral("Copy key"));
    const QByteArray bytes = written(*source);

    Host host;
    host.app.passwords.commandLine = QByteArrayLiteral("Copy key");
    int result = -1;
    XPtr<CProject> copy = opened(host, bytes, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source));
    copy->ClearHistory(true, true);

    Host asking;
    asking.app.passwords.answers = {QStringLiteral("Copy key")};
    copy = opened(asking, bytes, result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(asking.app.passwords.dialogTypes.size(), 1u);
    EXPECT_EQ(asking.app.passwords.dialogTypes[0], XIFHolder::pdtChartFile);
    if (copy)
        copy->ClearHistory(true, true);

    Host refused;
    refused.app.passwords.answers = {QStringLiteral("other")};
    copy = opened(refused, bytes, result);
    EXPECT_EQ(result, prNoReaderOrWriter);
    EXPECT_FALSE(copy) << "a failed open hands out no project";
}

TEST_F(ChartFileReader, TheFileInformationOfACurrentFile)
{
    source = object_stream::NamedOrganisation(plain, 25);
    ASSERT_TRUE(source);
    const QByteArray bytes = written(*source);
    CProjectFileInfo expected;
    source->FileInfo().GetFileInfo(expected,
                                   CProjectFileInfo::frCount | CProjectFileInfo::frSummaryTexts);
    BytesSource from(bytes);
    CProjectFileInfo info;
    ASSERT_EQ(XGetProjectInfo(&info, &from, 0x27), 0);
    EXPECT_EQ(info.programVersion, 0xB00F2u);
    EXPECT_EQ(info.count, expected.count);
    EXPECT_FALSE(info.flags & CProjectFileInfo::fiPasswordProtected);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(info.texts[i], expected.texts[i]) << i;
    EXPECT_FALSE(info.productName.isEmpty());
}

TEST_F(ChartFileReader, TheFileInformationCarriesThePreview)
{
    // A 2 x 2 bitmap of 24 bits per pixel, as the host draws it.
    QByteArray info = hex("28000000 02000000 02000000 0100 1800 00000000 10000000"
                          "130b0000 130b0000 00000000 00000000");
    const QByteArray pixels = hex("ff000000ff000000 00ff0000ffff0000");
    QByteArray bitmap = hex("424d 46000000 0000 0000 36000000") + info + pixels;
    host.backing.drawing = bitmap;
    host.backing.previewType = 1;
    XPtr<CProject> project = organisation(host, 6);
    ASSERT_TRUE(project);
    const QByteArray file = saved(*project, 29);
    project->ClearHistory(true, true);

    BytesSource from(file);
    CProjectFileInfo read;
    ASSERT_EQ(XGetProjectInfo(&read, &from, 0x2F), 0);
    auto *image = dynamic_cast<CPreviewImage *>(read.preview.picture.Get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Type(), 1);
    EXPECT_EQ(image->Data(), bitmap) << "the bitmap file header made again";
    EXPECT_GT(read.preview.width, 0);
    EXPECT_GT(read.preview.height, 0);
}

/// The offset of the first group start `tag` in a chart stream; -1 when there is none.
long groupStartAt(const QByteArray &bytes, std::uint16_t tag)
{
    struct Finder final : ZTX::IRecordVisitor
    {
        void OnRecord(const ZTX::CStreamRecord &record) override
        {
            if (at < 0 && record.group && record.tag == tag)
                at = record.offset;
        }
        std::uint16_t tag = 0;
        long at = -1;
    } finder;
    finder.tag = tag;
    ZTX::WalkRecordStream(bytes.constData(), long(bytes.size()), &finder);
    return finder.at;
}

TEST_F(ChartFileReader, AFileCutInItsCopyOpensAsThePlaceholderNeverEmpty)
{
    source = object_stream::NamedOrganisation(plain, 40);
    ASSERT_TRUE(source);
    int result = -1;
    const QByteArray bytes = saved(*source, 29);
    const long copyStart = groupStartAt(bytes, 0x4023);
    ASSERT_GT(copyStart, 4);
    // Cut before the copy's start marker, or right after it: the older records' chart alone,
    // the body a file of the current version carries for older readers.
    XPtr<CProject> before = opened(host, bytes.left(copyStart), result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(before);
    const COrgCensus placeholder = COrgCensus::Take(*before);
    EXPECT_EQ(placeholder.scenarios, 1);
    EXPECT_EQ(placeholder.fieldDefs, 1) << "the one field of the placeholder body";
    EXPECT_EQ(placeholder.boxesPerChart, std::vector<int>({1}));
    EXPECT_NE(placeholder, COrgCensus::Take(*source));
    XPtr<CProject> after = opened(host, bytes.left(copyStart + 2), result);
    ASSERT_EQ(result, 0) << "a cut copy leaves the older records' chart";
    ASSERT_TRUE(after);
    EXPECT_EQ(COrgCensus::Take(*after), placeholder) << "never an empty project";
    // Saved again it stays the placeholder.
    XPtr<CProject> again = opened(host, saved(*after, 29), result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(COrgCensus::Take(*again), placeholder);
    // The whole file is the organisation.
    XPtr<CProject> whole = opened(host, bytes, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(COrgCensus::Take(*whole), COrgCensus::Take(*source));
    for (CProject *project : {before.Get(), after.Get(), again.Get(), whole.Get()})
        project->ClearHistory(true, true);
}

TEST_F(ChartFileReader, EveryCutAndChangedByteGivesACodeOfTheTable)
{
    source = object_stream::NamedOrganisation(plain, 3);
    ASSERT_TRUE(source);
    const QByteArray bytes = written(*source);
    ASSERT_GT(bytes.size(), 100);
    const qsizetype step = std::max<qsizetype>(1, bytes.size() / 400);
    Host host;
    auto check = [&](const QByteArray &file, const std::string &what) {
        int result = -1;
        XPtr<CProject> project = opened(host, file, result);
        EXPECT_TRUE(isTableCode(result)) << what << ": " << result;
        EXPECT_EQ(bool(project), IsResultSuccess(result)) << what;
        if (project)
            project->ClearHistory(true, true);
    };
    for (qsizetype length = 0; length < bytes.size(); length += step)
        check(bytes.left(length), "cut at " + std::to_string(length));
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        QByteArray changed = bytes;
        changed[at] = char(changed[at] ^ 0xA5);
        check(changed, "changed at " + std::to_string(at));
    }
}

} // namespace kvx::test::ChartFileReaderTest
