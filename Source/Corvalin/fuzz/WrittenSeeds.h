#pragma once

// The round each file-level harness of the engine runs over a seed the writer wrote from a
// generated organisation (Common/FuzzSupport/SeedOrigin.h): the seed read as the harness reads
// it and written again as its writer writes it. The maker of those seeds (the engine's test
// FuzzWrittenSeedsTest) takes a generated organisation through its writer and then through
// this round until the bytes stay the same, so that for such a seed the harness demands that
// the round give the seed back exactly: a reader that drops anything the file holds writes
// less, on every read alike, where comparing two reads would see nothing.
//
// Files go through the engine's open and save entries on a host whose clock stands still, so
// that the dates the open and the save give the project (the save stamp) are the same in
// every round.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/XObjectSerializers.h"
#include "Corvalin/fuzz/FuzzProject.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Smorvale/Streams/MemoryStream.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/tests/BytesSource.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace kvx::fuzz_support {

/// The harness's parameters of a written seed: the generator's seed and the organisation's
/// size (for the record; the round needs only the bytes).
struct WrittenSeedParameters
{
    std::uint32_t generatorSeed = 0;
    std::uint32_t boxes = 0;
    /// For a round that is no fixed point (a stored object read into a holder that has
    /// content of its own): the digest of what the round gives (seedOriginDigest); else empty.
    QByteArray roundDigest;

    QByteArray Bytes() const
    {
        QByteArray out;
        for (std::uint32_t value : {generatorSeed, boxes})
            for (int i = 0; i < 4; ++i)
                out.append(char(value >> (8 * i) & 0xFF));
        return out + roundDigest;
    }
    /// The digest a seed's parameters name for its round; empty when they name none.
    static QByteArray RoundDigestOf(const QByteArray &parameters) { return parameters.mid(8); }
};

/// Now, for every round: noon of a fixed day.
inline constexpr double writtenSeedDate = 46021.5;

class WrittenSeedLocale final : public XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int) const override { out = name; }
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *) const override
    {
        out = QString::number(amount);
    }
    void FormatText(QString &out, const QString &text, int) const override { out = text; }
    void FormatAmount(QString &out, double value, CAmountStyle *) const override
    {
        out = QString::number(value);
    }
    void FormatDate(QString &out, double value, const QString &, bool) const override
    {
        out = QString::number(value);
    }
    double CurrentDate() const override { return writtenSeedDate; }
};

/// A host that gives the projects of the rounds their clock and nothing else.
class WrittenSeedHost final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return &m_locale; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return nullptr; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }

    static WrittenSeedHost &Instance()
    {
        static WrittenSeedHost host;
        return host;
    }

private:
    WrittenSeedLocale m_locale;
};

class WrittenSeedSink final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }

    QByteArray bytes;
};

/// A new project of the rounds' host, empty; null when none could be made.
inline XPtr<CProject> NewWrittenSeedProject(bool withDefaults)
{
    XProject *made = nullptr;
    XCreateProject(&made, &WrittenSeedHost::Instance(), withDefaults, nullptr);
    XPtr<CProject> project;
    project.Attach(ProjectObject(made));
    if (!project && made)
        made->Release();
    return project;
}

/// `project` saved through the save entry as format `code`; empty when the save fails.
inline QByteArray SaveWrittenSeed(CProject &project, int code, const wchar_t *extension)
{
    WrittenSeedSink sink;
    const int result =
        XSaveProject(static_cast<XChProject *>(&project), &sink, false, code, 0, extension);
    return result == 0 ? sink.bytes : QByteArray();
}

/// `bytes` opened through the open entry on the rounds' host and saved again as format `code`;
/// empty when either fails.
inline QByteArray WrittenFileRound(const QByteArray &bytes, int code, const wchar_t *extension)
{
    test::BytesSource source(bytes);
    XProject *out = nullptr;
    const int opened = XOpenProject(&out, &WrittenSeedHost::Instance(), &source, -1, extension);
    XPtr<CProject> project;
    project.Attach(ProjectObject(out));
    if (opened != 0 || !project)
        return QByteArray();
    const QByteArray saved = SaveWrittenSeed(*project, code, extension);
    project->ClearHistory(true, true);
    return saved;
}

/// Whether two chart files (or templates) hold the same records up to the end of their
/// document: the description after it names the build that saved the file, and the trailer
/// checks the description too.
inline bool SameChartDocument(const QByteArray &first, const QByteArray &second)
{
    const ZTX::CWalkResult a = ZTX::WalkRecordStream(first.constData(), long(first.size()), nullptr);
    const ZTX::CWalkResult b =
        ZTX::WalkRecordStream(second.constData(), long(second.size()), nullptr);
    return a.status == ZTX::EWalkStatus::Walked && b.status == ZTX::EWalkStatus::Walked &&
           a.endedAtDocument && b.endedAtDocument &&
           first.left(qsizetype(a.end)) == second.left(qsizetype(b.end));
}

// ---- the object stream (ObjectStreamFuzzer) ----

struct ObjectStreamSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
};

/// `bytes` decoded into `project` (emptied first) through the load storage: the decoder's
/// result; `damaged` tells whether the storage refused a record as damaged.
inline int ObjectStreamRead(CProject &project, const QByteArray &bytes, bool &damaged)
{
    project.BeginBatch();
    project.Clear();
    int result = 180;
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        try {
            result = QY5::DecodeObjectStream(buffer, *storage);
        } catch (int) {
            result = 121;
        }
        damaged = storage->RecordError().has_value();
    }
    project.EndBatch();
    return result;
}

/// `project` written as an object stream by the save storage; none when the save fails.
inline std::optional<QByteArray> ObjectStreamWrite(CProject &project)
{
    ObjectStreamSink sink;
    CStdMarkedOverseer overseer(&project);
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
    int error = 0;
    if (!storage->Save(&error))
        return std::nullopt;
    return sink.bytes;
}

/// Read into a new project and written again; none when either fails or a record was refused.
inline std::optional<QByteArray> ObjectStreamRound(const QByteArray &bytes)
{
    XPtr<CProject> project = NewAttachedProject();
    bool damaged = false;
    if (ObjectStreamRead(*project, bytes, damaged) != 0 || damaged)
        return std::nullopt;
    return ObjectStreamWrite(*project);
}

// ---- stored objects (ObjectDeserializeFuzzer) ----

/// A new project holding a scenario made for the purpose, the holder the harness reads into.
struct DeserializeTarget
{
    DeserializeTarget()
        : project(NewAttachedProject())
    {
        project->BeginBatch();
        CreateChildObject(project.Get(), ciScenario, &holder, 1);
        project->EndBatch();
    }
    XObject *Holder() const { return static_cast<XObject *>(holder.Get()); }

    XPtr<CProject> project;
    XPtr<CDataUnknown> holder;
};

/// `object` stored by the object writer; none when it fails.
inline std::optional<QByteArray> DeserializeStore(XObject *object)
{
    XPtr<XObjectWriter> writer;
    if (!object || !CreateObjectWriter(&writer))
        return std::nullopt;
    sm::CMemoryStream stream;
    if (writer->Serialize(object, &stream) != 0)
        return std::nullopt;
    return stream.data();
}

/// Read into the holder of a new target and stored again; none when either fails.
inline std::optional<QByteArray> DeserializeRound(const QByteArray &bytes)
{
    DeserializeTarget target;
    XPtr<XObjectReader> reader;
    if (!target.holder || !CreateObjectReader(&reader))
        return std::nullopt;
    if (reader->Deserialize(target.Holder(), bytes.constData(), long(bytes.size())) != 0)
        return std::nullopt;
    return DeserializeStore(target.Holder());
}

} // namespace kvx::fuzz_support
