// The chart-file writer of the current versions: the file information record and its layout,
// the stamps and groups around the placeholder body (ChartPlaceholderBodyTest has the body
// itself), the embedded copy (a viewer file of the family, compressed, enciphered for a
// one-line password) read back equal, the description of every writer type, the protection
// kinds the format cannot hold refused before anything is written, and saves that fail on any
// path leaving the previous file as it was.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "Corvalin/Boundary/ChartFormat.h"
#include "Corvalin/Boundary/EngineSerializerModule.h"
#include "Corvalin/Boundary/FileSaveBytes.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/ViewerFormat.h"
#include "Corvalin/Boundary/XSaveError.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XCommand.h"
#include "BytesSource.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "ProjectComparer.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <vector>

#include <sys/resource.h>

namespace kvx::test::ChartFileWriterTest {

using namespace chart_file;

TEST_F(ChartFileWriter, ACurrentFileHoldsItsInformationStampsBodyAndEmbeddedCopy)
{
    const QByteArray bytes = saved(*project, 29);
    ASSERT_GT(bytes.size(), 1000);
    EXPECT_EQ(bytes.left(4), QByteArray("UOCF"));
    const ChartFile file(bytes);
    ASSERT_EQ(file.walk.status, ZTX::EWalkStatus::Walked);
    EXPECT_TRUE(file.walk.trailer);
    EXPECT_TRUE(file.walk.checkAgrees) << "count, sum and XOR over every byte before the trailer";
    EXPECT_TRUE(file.walk.endedAtDocument);
    EXPECT_EQ(file.afterDescription, file.total - 14) << "the description, then the trailer";
    EXPECT_EQ(file.description, descriptionOf(" Compatible with Zentrel 11.0 Embeded qyv. "
                                              "Compressed."));

    // The frame: information, stamps, the document and body groups, the copy at the end.
    ASSERT_GE(file.records.size(), 8u);
    const std::vector<std::uint16_t> tags = file.Tags();
    EXPECT_EQ(std::vector<std::uint16_t>(tags.begin(), tags.begin() + 6),
              (std::vector<std::uint16_t>{0x0004, 0x0003, 0x0002, 0x4001, 0x4002, 0x4005}));
    EXPECT_EQ(std::vector<std::uint16_t>(tags.end() - 3, tags.end()),
              (std::vector<std::uint16_t>{0x6023, 0x6002, 0x6001}));
    EXPECT_EQ(file.records[1].data, hex("08 00 E9 03 1A 0C 5C 00"));
    EXPECT_EQ(file.records[2].data, hex("0A 00 02 00 F2 03 1A 0C 5C 00"));

    // The file information: flags, code and version of the family, no author keys, the people.
    const QByteArray info = file.records[0].data;
    CProjectFileInfo own;
    project->FileInfo().GetFileInfo(own, CProjectFileInfo::frCount |
                                             CProjectFileInfo::frSavedValue);
    ASSERT_GE(info.size(), 24 + 24 + 2 * 8 + 4 + 4);
    EXPECT_EQ(longAt(info, 0), 0x4000u);
    EXPECT_EQ(longAt(info, 4), 29u);
    EXPECT_EQ(longAt(info, 8), 0xB00F2u);
    EXPECT_EQ(longAt(info, 12), 0xFFFFFFFFu);
    EXPECT_EQ(longAt(info, 16), 0xFFFFFFFFu);
    EXPECT_EQ(longAt(info, 20), std::uint32_t(own.count));
    EXPECT_GT(own.count, 0);
    const QByteArray product = hex("0D 00") + QByteArray::fromRawData(
                                                  reinterpret_cast<const char *>(u"Zentrel 11.0"),
                                                  24);
    // The author head: the record's two values (-1) and the last author's date.
    ASSERT_EQ(own.author.value1, -1);
    ASSERT_EQ(own.author.value2, -1);
    EXPECT_EQ(info.mid(24, 8), hex("FF FF FF FF FF FF FF FF"));
    auto counted = [](const QString &text) {
        QByteArray bytes;
        const auto units = static_cast<std::uint16_t>(text.size() + 1);
        bytes.append(char(units & 0xFF)).append(char(units >> 8));
        bytes.append(reinterpret_cast<const char *>(text.utf16()), 2 * text.size());
        return bytes;
    };
    EXPECT_EQ(info.mid(24), own.author.Head() + hex("01 00 01 00 01 00 01 00 01 00") +
                                counted(own.author.name) + counted(own.author.email) +
                                hex("00 00 00 00") + product + hex("00 00 00 00"))
        << "author head, five empty texts, the last author's name and address, the last "
           "value, the product name, no password text";

    // The copy: a viewer file of the family's version carrying the chart code.
    QByteArray viewer;
    XPtr<CProject> copy = emptyProject(host);
    ASSERT_EQ(readCopy(file.Copy(), *copy, QString(), viewer), 0);
    EXPECT_EQ(viewer.left(4), QByteArray("qyv\0", 4));
    EXPECT_EQ(longAt(viewer, 4), 29u) << "the chart code of the version";
    EXPECT_EQ(longAt(viewer, 8), 0xB00F2u);
    EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*project));

    // Written by the writer alone (the registry gives the saved project the time of the save,
    // and the source gets its own back), the copy is the project, object for object.
    object_stream::Host plain;
    XPtr<CProject> fresh = object_stream::NamedOrganisation(plain, 40);
    XPtr<KeepingFilter> filter = NewFilter();
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(filter.Get(), 29));
    writer->Begin(nullptr);
    ASSERT_EQ(writer->WriteProject(fresh.Get()), 0);
    XPtr<CProject> exact = object_stream::NewProject(plain, false);
    object_stream::Empty(*exact);
    ASSERT_EQ(readCopy(ChartFile(filter->bytes).Copy(), *exact, QString(), viewer), 0);
    const std::vector<std::string> differences = CProjectComparer::Differences(*fresh, *exact);
    EXPECT_TRUE(differences.empty()) << differences.front();
    fresh->ClearHistory(true, true);
    EXPECT_EQ(project->VersionInfo().FileType(), ftCurrentChart) << "saved to another sink";
}

TEST_F(ChartFileWriter, EveryWriterTypeWritesItsFamily)
{
    struct Case
    {
        int code;
        const wchar_t *extension;
        std::uint32_t version;
        const char *product;
        std::uint32_t fileCode;
    };
    const Case cases[] = {
        {5, nullptr, 0x111F2, "Zentrel 5.1.5", 5},  {9, nullptr, 0x603F2, "Zentrel 6.03", 9},
        {13, nullptr, 0x710F2, "Zentrel 7.1", 13},  {17, nullptr, 0x820F2, "Zentrel 8.2", 17},
        {21, nullptr, 0x900F2, "Zentrel 9.0", 21},  {25, nullptr, 0xA00F2, "Zentrel 10.0", 25},
        {29, nullptr, 0xB00F2, "Zentrel 11.0", 29}, {0, L".ztx", 0xA00F2, "Zentrel 10.0", 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        XPtr<CProject> source = organisation(host, 12);
        const ChartFile file(saved(*source, c.code, c.extension));
        ASSERT_EQ(file.walk.status, ZTX::EWalkStatus::Walked);
        ASSERT_FALSE(file.records.empty());
        EXPECT_EQ(longAt(file.records[0].data, 8), c.version);
        EXPECT_EQ(longAt(file.records[0].data, 4), c.fileCode);
        EXPECT_EQ(file.description,
                  descriptionOf((QByteArray(" Compatible with ") + c.product +
                                 " Embeded qyv. Compressed.")
                                    .constData()));
        QByteArray viewer;
        XPtr<CProject> copy = emptyProject(host);
        ASSERT_EQ(readCopy(file.Copy(), *copy, QString(), viewer), 0);
        EXPECT_EQ(longAt(viewer, 4), c.fileCode) << "the copy carries the family's chart code";
        EXPECT_EQ(longAt(viewer, 8), c.version == 0x710F2 ? 0x700F2u : c.version)
            << "a viewer file of the family's version (7.1 shows as 7.0 in its header)";
        EXPECT_EQ(COrgCensus::Take(*copy).records, COrgCensus::Take(*source).records);
        source->ClearHistory(true, true);
    }

    // The factory: 0 stands for 25; the down-level type 1 is made too (its files are the
    // down-level writer's tests' business).
    XPtr<KeepingFilter> filter = NewFilter();
    for (int code : {2, 3, 4, 6, 31, 33, -1}) {
        XPtr<XDataWriter> writer;
        EXPECT_FALSE(ChartWriterFactory(filter.Get(), &writer, code, nullptr)) << code;
        EXPECT_FALSE(writer);
    }
    XPtr<XDataWriter> writer;
    ASSERT_TRUE(ChartWriterFactory(filter.Get(), &writer, 0, nullptr));
    EXPECT_EQ(writer->GetVersion(), 0xA00F2);
    XPtr<XDataWriter> downLevel;
    ASSERT_TRUE(ChartWriterFactory(filter.Get(), &downLevel, 1, nullptr));
    EXPECT_EQ(downLevel->GetVersion(), 0x100F2);
}

TEST_F(ChartFileWriter, ATemplateNamesItsKindAndAPasswordEnciphersTheCopy)
{
    // A box template written as a chart file of 11.0 (the writer asked directly: the registry
    // saves templates only as templates or viewer files).
    XSetFileType(static_cast<XChProject *>(project.Get()), EFileType(30), ttFolder1);
    {
        XPtr<KeepingFilter> filter = NewFilter();
        XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(filter.Get(), 29));
        EXPECT_EQ(writer->Begin(nullptr), 0);
        EXPECT_EQ(writer->WriteProject(project.Get()), 0);
        const ChartFile file(filter->bytes);
        EXPECT_TRUE(file.walk.checkAgrees);
        EXPECT_EQ(file.description, descriptionOf(" Compatible with Zentrel 11.0 Embeded qyv. "
                                                  "Box Template. Compressed."));
        EXPECT_EQ(longAt(file.records[0].data, 4), 1u << 16 | 30u)
            << "the template code with the template type above";
    }
    XSetFileType(static_cast<XChProject *>(project.Get()), ftCurrentChart, ttNone);

    setPassword(*project, QStringLiteral("s3cret"));
    const ChartFile file(saved(*project, 29));
    EXPECT_EQ(file.description, descriptionOf(" Compatible with Zentrel 11.0 Embeded qyv. "
                                              "Compressed. Protected."));
    EXPECT_EQ(longAt(file.records[0].data, 0), 0x4010u) << "a one-line password is set";
    QByteArray viewer;
    XPtr<CProject> wrong = emptyProject(host);
    EXPECT_EQ(readCopy(file.Copy(), *wrong, QStringLiteral("other"), viewer), 200);
    XPtr<CProject> copy = emptyProject(host);
    ASSERT_EQ(readCopy(file.Copy(), *copy, QStringLiteral("s3cret"), viewer), 0);
    EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*project));
}

TEST_F(ChartFileWriter, SummaryTextsTooLongForTheInformationRecordAreCut)
{
    const QString longText(70000, QChar('s'));
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText1 | CProjectStyle::mText3);
    texts.m_text1.SetText(longText);
    texts.m_text3.SetText(u"kept whole");
    ASSERT_EQ(project->ExecuteCommand(
                  XCommand(static_cast<XChProject *>(project.Get()), &texts)),
              0);
    CProjectFileInfo own;
    project->FileInfo().GetFileInfo(own, CProjectFileInfo::frSummaryTexts);
    ASSERT_EQ(own.texts[0].size(), longText.size()) << "the project keeps the whole text";

    const ChartFile file(saved(*project, 29));
    ASSERT_EQ(file.walk.status, ZTX::EWalkStatus::Walked);
    EXPECT_TRUE(file.walk.checkAgrees);
    EXPECT_TRUE(file.walk.endedAtDocument) << "every record after the information is readable";
    const QByteArray info = file.records[0].data;
    ASSERT_EQ(file.records[0].tag, 0x0004);
    const int first = std::uint8_t(info[48]) | std::uint8_t(info[49]) << 8;
    EXPECT_GT(first, 30000) << "the text keeps what fits";
    EXPECT_LT(first, 32768);
    // The third text follows the first two whole.
    const int secondAt = 50 + 2 * (first - 1);
    const int second = std::uint8_t(info[secondAt]) | std::uint8_t(info[secondAt + 1]) << 8;
    const int thirdAt = secondAt + 2 + 2 * (second - 1);
    EXPECT_EQ(std::uint8_t(info[thirdAt]), 11) << "\"kept whole\" and one";
    QByteArray viewer;
    XPtr<CProject> copy = emptyProject(host);
    ASSERT_EQ(readCopy(file.Copy(), *copy, QString(), viewer), 0);
    CProjectFileInfo read;
    copy->FileInfo().GetFileInfo(read, CProjectFileInfo::frSummaryTexts);
    EXPECT_EQ(read.texts[0], longText) << "the copy keeps the whole text";
}

TEST_F(ChartFileWriter, ProtectionsTheFormatCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    const QString target = path("chart.ztx");
    struct Case
    {
        const char *name;
        QString password;
        QString protectionText;
    };
    const Case cases[] = {
        {"a password of several lines (0x20)", QStringLiteral("ann\rs3cret"), {}},
        {"a protection text (0x30)", {}, QStringLiteral("ann\rs3cret\rbob\rpw\r")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XPtr<CProject> source = organisation(host, 8);
        if (!c.password.isEmpty())
            setPassword(*source, c.password);
        source->FileInfo().SetProtectionText(c.protectionText);

        XPtr<KeepingFilter> filter = NewFilter();
        XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(filter.Get(), 29));
        XPtr<XIterator> errors;
        EXPECT_TRUE(writer->CheckBeforeSave(source.Get(), &errors));
        ASSERT_TRUE(errors);
        ASSERT_EQ(errors->Count(), 1);
        errors->Reset();
        XPtr<XObj> first;
        ASSERT_TRUE(errors->Next(first));
        auto *error = dynamic_cast<kvx::XSaveError *>(first.Get());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetKind(), ZTX::CWriter::saveErrorProtectionNotHeld);
        EXPECT_FALSE(error->Solve(0, {}));

        // Through the registry nothing is written and the file stays as it was.
        writeFile(target, "the good old content");
        EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(source.Get()),
                                   target.toStdWString().c_str(), 29, false),
                  prStopped);
        EXPECT_EQ(contentOf(target), QByteArray("the good old content"));

        // Asked directly, the writer refuses too.
        writer->Begin(nullptr);
        EXPECT_EQ(writer->WriteProject(source.Get()), prWriteFailed);
        EXPECT_EQ(filter->bytes, QByteArray("UOCF"));
        source->ClearHistory(true, true);
    }
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(NewFilter().Get(), 29));
    EXPECT_FALSE(writer->CheckBeforeSave(project.Get(), nullptr)) << "an open project";
    setPassword(*project, QStringLiteral("one line"));
    EXPECT_FALSE(writer->CheckBeforeSave(project.Get(), nullptr)) << "a one-line password";
}

/// A viewer writer factory whose writer cannot save anything.
bool failingViewerFactory(XSaveFilter *, XPtr<XDataWriter> *out, int code, XSerializer *)
{
    struct Failing final : XDataWriter, CObj
    {
        bool CheckBeforeSave(XProject *, XPtr<XIterator> *errors) override
        {
            if (errors)
                *errors = nullptr;
            return false;
        }
        int Begin(sm::XAccessFilter *) override { return 0; }
        int WriteProject(XDataFactory *) override { return prNothingToWrite; }
    };
    if (!IsViewerCode(code))
        return false;
    XPtr<Failing> writer;
    writer.Assign(new Failing);
    *out = XPtr<XDataWriter>(writer.Get());
    return true;
}

XSerializerModule *chartWithFailingViewer()
{
    std::vector<SerializerDescriptor> rows;
    rows.push_back({29, u".ztx", 10, nullptr, &ChartWriterFactory});
    rows.push_back({31, u".qyv", 56, nullptr, &failingViewerFactory});
    return new XSerializerModule(std::move(rows));
}

/// A save filter over a real file sink, for records written straight to it.
class FileFilter final : public XSaveFilter, public CObj
{
public:
    explicit FileFilter(XSaveBytes *sink)
        : m_sink(sink)
    {}
    bool GetClassList(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    XObj *GetRootObject() override { return nullptr; }
    long Write(const void *data, long count) override
    {
        return m_sink->Write(count, data) ? count : -1;
    }

private:
    XSaveBytes *m_sink;
};

TEST_F(ChartFileWriter, ASaveThatFailsOnAnyPathKeepsThePreviousFile)
{
    const QString target = path("chart.ztx");
    const QByteArray good = saved(*project, 29);
    const auto restore = [&] { writeFile(target, good); };
    const auto unchanged = [&](const char *what) {
        EXPECT_EQ(contentOf(target), good) << what;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("chart.ztx")})
            << what << ": no temporary is left behind";
    };
    XPtr<CProject> other = organisation(host, 30);

    // A sink that fails midway: in memory at many places, and a file that may not grow.
    XPtr<KeepingFilter> whole = NewFilter();
    {
        XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(whole.Get(), 29));
        writer->Begin(nullptr);
        ASSERT_EQ(writer->WriteProject(project.Get()), 0);
    }
    const qsizetype size = whole->bytes.size();
    for (qsizetype cut : {qsizetype(2), qsizetype(100), size / 2, size - 15, size - 1}) {
        XPtr<KeepingFilter> filter = NewFilter();
        filter->failAfter = cut;
        XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(filter.Get(), 29));
        writer->Begin(nullptr);
        EXPECT_EQ(writer->WriteProject(project.Get()), prWriteFailed) << cut;
    }
    {
        restore();
        struct rlimit kept;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = kept;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int result = XSaveProjectFile(static_cast<XChProject *>(other.Get()),
                                            target.toStdWString().c_str(), 29, false);
        setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, prWriteFailed);
        unchanged("a file that could not grow");
    }

    // An embedded copy that cannot be made.
    {
        restore();
        CSerializer registry;
        registry.AddModule(&chartWithFailingViewer);
        EXPECT_EQ(SaveProjectFileThrough(registry, static_cast<XChProject *>(other.Get()),
                                         target.toStdWString().c_str(), 29, false),
                  prWriteFailed);
        unchanged("a failed embedded copy");
    }

    // A record longer than its length word can say.
    {
        restore();
        CFileSaveBytes sink(target);
        XPtr<FileFilter> filter;
        filter.Assign(new FileFilter(&sink));
        ZTX::CRecordStream stream(filter.Get());
        EXPECT_TRUE(stream.Begin());
        const QByteArray data(70000, 'x');
        EXPECT_FALSE(stream.WriteRecord(0x0060, data.constData(), 70000));
        EXPECT_FALSE(stream.End());
        EXPECT_FALSE(sink.Close(prWriteFailed));
        unchanged("an over-long record");
    }

    // And a save that succeeds replaces it.
    EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(other.Get()),
                               target.toStdWString().c_str(), 29, false),
              prOk);
    EXPECT_NE(contentOf(target), good);
    EXPECT_TRUE(ChartFile(contentOf(target)).walk.checkAgrees);
    other->ClearHistory(true, true);
}

} // namespace kvx::test::ChartFileWriterTest
