#pragma once
// What the chart document tests share: opening bytes with a reader of its own, the installed
// schema's verdict, and a sink that keeps what a writer hands it (or fails).

#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/Writer/ZtmlWriter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace ZTML::test {

class KeepingSink final : public XSaveFilter, public kvx::CObj
{
public:
    bool GetClassList(int, kvx::XPtr<kvx::XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    kvx::XObj *GetRootObject() override { return nullptr; }
    long Write(const void *data, long count) override
    {
        ++writes;
        if (failing)
            return -1;
        bytes.append(static_cast<const char *>(data), count);
        return count;
    }

    QByteArray bytes;
    int writes = 0;
    bool failing = false;
};

/// The document a writer makes of `project`, as the sink received it; empty on failure.
inline QByteArray WrittenDocument(kvx::CProject &project, int *result = nullptr)
{
    kvx::XPtr<KeepingSink> sink;
    sink.Assign(new KeepingSink);
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get()));
    const int code = writer->WriteProject(&project);
    if (result)
        *result = code;
    return code == 0 ? sink->bytes : QByteArray();
}

/// A new reader over `bytes` with the schema `schema`.
inline kvx::XPtr<CReader> ReaderOver(const QByteArray &bytes,
                                     const QString &schema = QStringLiteral(ZT_SCHEMA_FILE))
{
    kvx::test::BytesSource source(bytes);
    kvx::XPtr<kvx::CReadFilter> filter;
    filter.Assign(new kvx::CReadFilter(&source, 12));
    kvx::XPtr<CReader> reader;
    reader.Assign(new CReader(filter.Get(), schema));
    return reader;
}

/// Reads `bytes` into `project` with a reader of its own: its result code.
inline int ReadInto(kvx::CProject &project, const QByteArray &bytes,
                    const QString &schema = QStringLiteral(ZT_SCHEMA_FILE))
{
    return ReaderOver(bytes, schema)->Read(&project);
}

/// Whether xmllint finds `bytes` valid against the installed schema (and the schema layer
/// agrees).
inline bool PassesXmllint(const QByteArray &bytes, QString *output = nullptr)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("written.ztml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    QProcess lint;
    // The reader parses with libxml2's huge option, which lifts its bound on nesting.
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                           QStringLiteral("--huge"),
                                           QStringLiteral("--schema"),
                                           QStringLiteral(ZT_SCHEMA_FILE), path});
    if (!lint.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(lint.readAllStandardError());
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

/// The chart document skeleton with `parameters` inside its parameters and `hierarchy`
/// inside its hierarchy, after `prolog` (a document type declaration).
inline QByteArray Skeleton(const QByteArray &parameters = {}, const QByteArray &hierarchy = {},
                           const QByteArray &prolog = {})
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + prolog +
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters>" + parameters +
           "</ztml:parameters><ztml:fieldDefs/><ztml:hierarchy>" + hierarchy +
           "</ztml:hierarchy><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
           "<ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/><ztml:arrows/>"
           "<ztml:lines/><ztml:boxes/><ztml:fonts/><ztml:texts/><ztml:spaces/><ztml:branches/>"
           "<ztml:prints/><ztml:charts/><ztml:amounts/></ztml:styles></ztml:chart>\n";
}

} // namespace ZTML::test
