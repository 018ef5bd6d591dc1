#pragma once

// What the chart-file writer's tests share: a host with a backing that draws previews, a
// generated organisation, a written chart file taken apart into its records, description and
// walk, and the embedded copy opened as a reader of the current version opens it.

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
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::chart_file {

using object_stream::KeepingSink;

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

/// The little-endian word at `at` of written bytes.
inline std::uint16_t wordAt(const QByteArray &bytes, int at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

/// The little-endian long at `at` of written bytes, unsigned and signed.
inline std::uint32_t longAt(const QByteArray &bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

inline std::int32_t signedLongAt(const QByteArray &bytes, int at)
{
    return std::int32_t(longAt(bytes, at));
}

struct Record
{
    std::uint16_t tag;
    QByteArray data;
    int depth;
};

/// A written chart file taken apart: its records (up to the end of the document group), the
/// description after it, and the walk's verdict.
struct ChartFile
{
    explicit ChartFile(const QByteArray &bytes)
    {
        struct Visitor final : ZTX::IRecordVisitor
        {
            void OnRecord(const ZTX::CStreamRecord &record) override
            {
                records->push_back({record.tag,
                                    record.data ? QByteArray(record.data, record.length)
                                                : QByteArray(),
                                    record.depth});
            }
            std::vector<Record> *records;
        } visitor;
        visitor.records = &records;
        walk = ZTX::WalkRecordStream(bytes.constData(), long(bytes.size()), &visitor);
        // The description follows the document group, a text record before the trailer.
        const qsizetype at = qsizetype(walk.end);
        if (at + 4 <= bytes.size() - 14 && std::uint8_t(bytes.at(at)) == 0x0B &&
            std::uint8_t(bytes.at(at + 1)) == 0x0D) {
            const int length =
                std::uint8_t(bytes.at(at + 2)) | std::uint8_t(bytes.at(at + 3)) << 8;
            description = bytes.mid(at + 4, length);
            afterDescription = at + 4 + length;
        }
        total = bytes.size();
    }

    std::vector<std::uint16_t> Tags() const
    {
        std::vector<std::uint16_t> tags;
        for (const Record &record : records)
            tags.push_back(record.tag);
        return tags;
    }
    const Record *First(std::uint16_t tag) const
    {
        for (const Record &record : records) {
            if (record.tag == tag)
                return &record;
        }
        return nullptr;
    }
    /// The records between the body group's start and the embedded copy group.
    std::vector<Record> Body() const
    {
        std::vector<Record> body;
        bool inside = false;
        for (const Record &record : records) {
            if (record.tag == 0x4023)
                break;
            if (inside)
                body.push_back(record);
            inside = inside || record.tag == 0x4002;
        }
        return body;
    }
    QByteArray Copy() const
    {
        QByteArray copy;
        for (const Record &record : records) {
            if (record.tag == 0x00AA)
                copy += record.data;
        }
        return copy;
    }

    std::vector<Record> records;
    ZTX::CWalkResult walk;
    QByteArray description;
    long afterDescription = -1;
    qsizetype total = 0;
};

inline QByteArray descriptionOf(const char *middle)
{
    return QByteArray(middle) + " Saved by build 11.3.2204.4" + '\0';
}

struct Host
{
    Host()
    {
        app.richText = &richText;
        app.userInfo = &user;
        app.reports = &reports;
        app.backing = &backing;
    }
    ChartAppDouble app;
    RichTextDouble richText;
    UserInfoDouble user;
    ReportsManagerDouble reports;
    BackingDouble backing;
};

/// A new project of `host`'s application, with its starting contents when `withDefaults`.
inline XPtr<CProject> NewProject(Host &host, bool withDefaults)
{
    XProject *made = nullptr;
    EXPECT_EQ(XCreateProject(&made, &host.app, withDefaults, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    return project;
}

inline XPtr<CProject> organisation(Host &host, int boxes)
{
    XPtr<CProject> project = NewProject(host, true);
    if (project) {
        COrgGenerator generator(*project, boxes);
        EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    }
    return project;
}

inline void setPassword(CProject &project, const QString &password)
{
    XVariant stored;
    nsAW::PreparePwd(password, stored);
    project.Parameters().SetParamValue(1180, 0, stored);
}

inline XPtr<CProject> emptyProject(Host &host)
{
    XPtr<CProject> project = NewProject(host, false);
    if (project)
        object_stream::Empty(*project);
    return project;
}

/// The embedded copy opened as a reader of the current version opens it: deciphered with
/// `password` when given, expanded, and read as the viewer file it is. The file's bytes go to
/// `viewerFile`; the answer is the first failure (200 for a wrong key) or the read's.
inline int readCopy(const QByteArray &copy, CProject &into, const QString &password,
             QByteArray &viewerFile)
{
    sm::CMemoryStream stream(copy);
    if (!password.isEmpty()) {
        const QByteArray key = nsAW::PreparedPasswordBytes(password);
        const int opened = XProtectStream(
            &stream, sm::kUnprotect, reinterpret_cast<const unsigned char *>(key.constData()),
            int(key.size()));
        if (opened != 0)
            return opened;
    }
    if (XCompressStream(&stream, sm::kDecompress) != 0)
        return -1;
    viewerFile = stream.data();
    BytesSource source(viewerFile);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    return reader->Read(&into);
}

inline QByteArray saved(CProject &project, int code, const wchar_t *extension = nullptr,
                 int *result = nullptr)
{
    KeepingSink sink;
    const int answer =
        XSaveProject(static_cast<XChProject *>(&project), &sink, false, code, 0, extension);
    if (result)
        *result = answer;
    else
        EXPECT_EQ(answer, 0) << "code " << code;
    return sink.bytes;
}

inline QByteArray contentOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
}

inline void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

class ChartFileWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = organisation(host, 40);
        ASSERT_TRUE(project);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        project->ClearHistory(true, true);
    }
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    Host host;
    XPtr<CProject> project;
    QTemporaryDir folder;
};

} // namespace kvx::test::chart_file
