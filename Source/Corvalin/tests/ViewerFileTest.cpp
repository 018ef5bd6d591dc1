// Viewer files: the header of every version, protection 16, 32 and 48 written and read back,
// a wrong or missing password, the refused protected save of versions without the protection
// field, raw streams, the probe and the file information.

#include "BytesSource.h"
#include "Corvalin/Boundary/PasswordText.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/EngineSerializerModule.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/ViewerFormat.h"
#include "Corvalin/ObjectStream/ViewerHeader.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kvx::test::ViewerFileTest {

using object_stream::Host;
using object_stream::KeepingSink;

std::int32_t intAt(const QByteArray &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return std::int32_t(value);
}

QByteArray writtenFile(CProject &project, int code, int *result = nullptr)
{
    KeepingSink sink;
    XPtr<QY5::CWriter> writer;
    writer.Assign(new QY5::CWriter(&sink, code));
    const int answer = writer->WriteProject(&project);
    if (result)
        *result = answer;
    else
        EXPECT_EQ(answer, 0) << "code " << code;
    return sink.bytes;
}

int readFile(CProject &project, const QByteArray &bytes)
{
    object_stream::Empty(project);
    BytesSource source(bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    return reader->Read(&project);
}

void setPassword(CProject &project, const QString &password)
{
    XVariant stored;
    nsAW::PreparePwd(password, stored);
    project.Parameters().SetParamValue(1180, 0, stored);
}

class ViewerFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = object_stream::NamedOrganisation(host, 40);
        ASSERT_TRUE(source);
        source->VersionInfo().SetFileType(31, -1);
    }
    Host host;
    XPtr<CProject> source;
};

TEST_F(ViewerFiles, EveryVersionWritesItsHeaderAndReadsBackEqual)
{
    struct Case
    {
        int code;
        std::int32_t headerVersion;
        std::int32_t realVersion; ///< 0: no protection fields
    };
    const Case cases[] = {
        {7, 0x111F2, 0},       {11, 0x603F2, 0},      {15, 0x700F2, 0x710F2},
        {19, 0x820F2, 0x820F2}, {23, 0x900F2, 0x900F2}, {27, 0xA00F2, 0xA00F2},
        {31, 0xB00F2, 0xB00F2}, {0, 0xB00F2, 0xB00F2},
    };
    for (const Case &c : cases) {
        const QByteArray file = writtenFile(*source, c.code);
        ASSERT_GT(file.size(), 60) << c.code;
        EXPECT_EQ(file.left(4), QByteArray("qyv\0", 4));
        EXPECT_EQ(intAt(file, 4), c.code == 0 ? 31 : c.code);
        EXPECT_EQ(intAt(file, 8), c.headerVersion) << c.code;
        if (c.realVersion) {
            EXPECT_EQ(intAt(file, 48), c.realVersion) << c.code;
            EXPECT_EQ(intAt(file, 52), 0) << "unprotected";
            EXPECT_EQ(intAt(file, 56), file.size() - 60) << "the payload's length";
        } else {
            EXPECT_EQ(intAt(file, 48), file.size() - 52) << "the payload's length at 48";
        }
        EXPECT_TRUE(QY5::ProbeViewerBytes(file.constData(), 56)) << c.code;

        XPtr<CProject> copy = object_stream::NewProject(host, false);
        ASSERT_EQ(readFile(*copy, file), 0) << c.code;
        // An older version holds less than the model: what it holds comes back. The versions
        // from 8.2 hold all of a generated organisation.
        EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source)) << c.code;
        if (c.code == 0 || c.code >= 19) {
            const std::vector<std::string> differences =
                CProjectComparer::Differences(*source, *copy);
            EXPECT_TRUE(differences.empty()) << c.code << ": " << differences.front();
        }
    }
}

TEST_F(ViewerFiles, ProtectedFilesOpenWithTheirPasswordOnly)
{
    struct Case
    {
        const char *name;
        QString password;       ///< the parameter's password (16, 32)
        QString protectionText; ///< the project's protection text (48)
        int protection;
        QString given;
    };
    const Case cases[] = {
        {"one line", QStringLiteral("s3cret"), {}, 16, QStringLiteral("s3cret")},
        {"with a carriage return", QStringLiteral("ann\rs3cret"), {}, 32,
         QStringLiteral("ann\rs3cret")},
        {"the stored text", {}, QStringLiteral("ann\rs3cret\rbob\rpw\r"), 48,
         QStringLiteral("bob\rpw\r")},
    };
    for (const Case &c : cases) {
        XPtr<CProject> project = object_stream::NamedOrganisation(host, 12);
        project->VersionInfo().SetFileType(31, -1);
        if (!c.password.isEmpty())
            setPassword(*project, c.password);
        project->FileInfo().SetProtectionText(c.protectionText);
        const QByteArray file = writtenFile(*project, 31);
        EXPECT_EQ(intAt(file, 52), c.protection) << c.name;
        if (c.protection == 48) {
            const int n = intAt(file, 56);
            EXPECT_GT(n, 0);
            EXPECT_EQ(intAt(file, 60 + n), file.size() - 64 - n) << "the payload's length";
        }

        // The file information names the protection (and for 48 hands out the stored text:
        // the format keeps it in the header).
        {
            BytesSource bytes(file);
            XPtr<CReadFilter> filter;
            filter.Assign(new CReadFilter(&bytes, 1024));
            XPtr<QY5::CReader> reader;
            reader.Assign(new QY5::CReader(filter.Get()));
            CProjectFileInfo info;
            EXPECT_EQ(reader->GetFileInfo(info), 0);
            EXPECT_EQ(int(info.flags & 0xF0), c.protection) << c.name;
            EXPECT_EQ(info.version, 31);
            EXPECT_EQ(info.productName, QStringLiteral("Zentrel 11.0"));
            EXPECT_EQ(info.protectionText, c.protection == 48 ? c.protectionText : QString());
        }

        for (const QString &wrong : {QString(), QStringLiteral("nope")}) {
            host.app.passwords.answers = {wrong};
            XPtr<CProject> copy = object_stream::NewProject(host, false);
            EXPECT_EQ(readFile(*copy, file), 200) << c.name;
            EXPECT_EQ(COrgCensus::Take(*copy).records, 0) << "nothing read";
        }
        host.app.passwords.answers = {QStringLiteral("nope"), c.given};
        XPtr<CProject> copy = object_stream::NewProject(host, false);
        ASSERT_EQ(readFile(*copy, file), 0) << c.name;
        EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*project)) << c.name;
        if (c.protection == 48) {
            EXPECT_EQ(copy->FileInfo().GetProtectionText(), c.protectionText);
        }
        host.app.passwords.answers.clear();
    }
}

TEST_F(ViewerFiles, AProtectedProjectIsRefusedForVersionsWithoutTheProtectionField)
{
    setPassword(*source, QStringLiteral("s3cret"));
    for (int code : {7, 11}) {
        XPtr<QY5::CWriter> writer;
        writer.Assign(new QY5::CWriter(nullptr, code));
        XPtr<XIterator> errors;
        EXPECT_TRUE(writer->CheckBeforeSave(source.Get(), &errors)) << code;
        ASSERT_TRUE(errors);
        EXPECT_EQ(errors->Count(), 1);
        int result = -1;
        EXPECT_TRUE(writtenFile(*source, code, &result).isEmpty());
        EXPECT_EQ(result, 11) << code;
    }
    XPtr<QY5::CWriter> current;
    current.Assign(new QY5::CWriter(nullptr, 15));
    EXPECT_FALSE(current->CheckBeforeSave(source.Get(), nullptr));
}

TEST_F(ViewerFiles, AChartFileCopyKeepsItsPayloadPlainAndRawStreamsRead)
{
    source->VersionInfo().SetFileType(29, -1);
    const QByteArray file = writtenFile(*source, 31);
    EXPECT_EQ(intAt(file, 4), 29) << "the chart code of the version";
    const QByteArray payload = file.mid(60);
    EXPECT_EQ(static_cast<unsigned char>(payload[0]), 0xEF) << "the plain object stream";

    XPtr<CProject> copy = object_stream::NewProject(host, false);
    ASSERT_EQ(readFile(*copy, file), 0);
    EXPECT_TRUE(CProjectComparer::Differences(*source, *copy).empty());

    // The same stream without a header.
    XPtr<CProject> raw = object_stream::NewProject(host, false);
    ASSERT_EQ(readFile(*raw, QByteArray("qy5\0", 4) + payload), 0);
    EXPECT_TRUE(CProjectComparer::Differences(*source, *raw).empty());
}

TEST_F(ViewerFiles, CutOrDamagedFilesAreRefused)
{
    const QByteArray file = writtenFile(*source, 31);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int result;
    };
    QByteArray badPayload = file;
    badPayload[70] = char(badPayload[70] ^ 0xFF);
    const Case cases[] = {
        {"cut in the header", file.left(30), 180},
        {"cut in the payload", file.left(file.size() - 10), 180},
        {"a damaged compressed payload", badPayload, 180},
        {"no viewer file", QByteArray("xyz\0abc", 7), 180},
    };
    for (const Case &c : cases) {
        XPtr<CProject> copy = object_stream::NewProject(host, false);
        EXPECT_EQ(readFile(*copy, c.bytes), c.result) << c.name;
    }
}

TEST_F(ViewerFiles, TheRegistryFindsTheReaderByContentAndExtension)
{
    const QByteArray file = writtenFile(*source, 27);
    CSerializer registry;
    registry.AddModule(&MakeEngineSerializerModule);
    struct Case
    {
        int code;
        const char16_t *extension;
        bool found;
        int served;
    };
    const Case cases[] = {{-1, nullptr, true, 31}, {0, u".QYV", true, 31}, {27, nullptr, true, 27},
                          {3, nullptr, false, 3}, {29, nullptr, false, 29}};
    for (const Case &c : cases) {
        BytesSource bytes(file);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&bytes, registry.MaxProbeLength()));
        int code = c.code;
        XPtr<XDataReader> reader;
        EXPECT_EQ(registry.FindReader(code, c.extension, filter.Get(), &reader), c.found) << c.code;
        EXPECT_EQ(code, c.served);
        if (!c.found)
            continue;
        XPtr<CProject> copy = object_stream::NewProject(host, false);
        object_stream::Empty(*copy);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->Read(copy.Get()), 0) << c.code;
        EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source));
    }
    // Content that is no viewer file finds no viewer reader.
    BytesSource other(QByteArray("qyv\0short", 9));
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&other, registry.MaxProbeLength()));
    XPtr<XDataReader> reader;
    EXPECT_FALSE(ViewerReaderFactory(filter.Get(), &reader, -1, nullptr));
    EXPECT_FALSE(reader);
}

TEST_F(ViewerFiles, TheRegistrySavesViewerFilesThroughTheViewerRows)
{
    struct Case
    {
        int code;
        const wchar_t *extension;
        int result;
        std::int32_t version; ///< at offset 48; 0 when nothing is written
    };
    const Case cases[] = {{31, nullptr, 0, 0xB00F2}, {27, nullptr, 0, 0xA00F2},
                          {0, L".qyv", 0, 0xB00F2}, {3, nullptr, 106, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        KeepingSink sink;
        EXPECT_EQ(XSaveProject(static_cast<XChProject *>(source.Get()), &sink, false, c.code, 0,
                               c.extension),
                  c.result);
        if (c.version == 0) {
            EXPECT_TRUE(sink.bytes.isEmpty());
            continue;
        }
        ASSERT_GT(sink.bytes.size(), 60);
        EXPECT_EQ(sink.bytes.left(4), QByteArray("qyv\0", 4));
        EXPECT_EQ(intAt(sink.bytes, 48), c.version);
        XPtr<CProject> copy = object_stream::NewProject(host, false);
        ASSERT_EQ(readFile(*copy, sink.bytes), 0);
        EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source));
    }
}

TEST(ViewerProbe, RecognisesHeadersAndRawStreams)
{
    QY5::CViewerHeader header = QY5::CViewerHeader::ForVersion(0xB00F2);
    QByteArray current = header.Bytes();
    EXPECT_TRUE(QY5::ProbeViewerBytes(current.constData(), long(current.size())));
    EXPECT_FALSE(QY5::ProbeViewerBytes(current.constData(), 55)) << "shorter than 56";
    EXPECT_TRUE(QY5::ProbeViewerBytes("qy5\0", 4));
    EXPECT_FALSE(QY5::ProbeViewerBytes("qy5", 3));
    QY5::CViewerHeader twelve = QY5::CViewerHeader::ForVersion(0xC00F2);
    const QByteArray later = twelve.Bytes();
    EXPECT_FALSE(QY5::ProbeViewerBytes(later.constData(), long(later.size()))) << "12.0";
    QY5::CViewerHeader noType = header;
    noType.fileType = 0;
    const QByteArray none = noType.Bytes();
    EXPECT_FALSE(QY5::ProbeViewerBytes(none.constData(), long(none.size())));
    EXPECT_EQ(QY5::ViewerVersionOf(3), 0) << "code 3 has no version";
}

} // namespace kvx::test::ViewerFileTest
