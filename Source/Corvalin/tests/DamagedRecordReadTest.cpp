// An object stream the model wrote, with one record damaged on its way to the bytes: the load
// storage drops the record and names it (class, tag, place among its object's records, fault),
// the viewer reader ends the read with 180, and the engine's open hands out no project read
// from such a stream.

#include "BytesSource.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/StreamEncoder.h"
#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/PositionFields.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace kvx::test::DamagedRecordReadTest {

using object_stream::Host;

/// One record put into a written stream: in the `nth` record (from 0) of class `classId`,
/// before its record at `place`, the record `tag` with `count` elements of `data`.
struct Damage
{
    int classId;
    int nth;
    int place;
    int tag;
    QByteArray data; ///< empty: no data
    int count;
};

/// The walk of a save coded into bytes as the save codes it, with the damage put in on the way.
class DamagingTap final : public XStorage
{
public:
    DamagingTap(QY5::CStreamEncoder &encoder, const std::optional<Damage> &damage)
        : m_encoder(encoder)
        , m_damage(damage)
    {}

    bool BeginObject(int classId, int id, bool nested) override
    {
        if (!nested)
            return true;
        const bool target =
            m_damage && classId == m_damage->classId && m_seen[classId]++ == m_damage->nth;
        m_open.push_back({target, 0});
        m_encoder.BeginRecord(classId, id);
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        Open &open = m_open.back();
        if (open.target && !injected && open.records == m_damage->place) {
            m_encoder.Property(m_damage->tag,
                               m_damage->data.isEmpty() ? nullptr : m_damage->data.constData(),
                               m_damage->count);
            injected = true;
        }
        if (tag != endOfAttributesTag)
            ++open.records;
        m_encoder.Property(tag, data, count);
    }
    void EndObject(int, int, bool nested) override
    {
        if (!nested)
            return;
        m_open.pop_back();
        m_encoder.EndRecord();
    }

    bool injected = false;

private:
    struct Open
    {
        bool target;
        int records;
    };
    QY5::CStreamEncoder &m_encoder;
    std::optional<Damage> m_damage;
    std::map<int, int> m_seen;
    std::vector<Open> m_open;
};

/// `project`'s whole object stream as the save writes it, `damage` put in.
QByteArray damagedStream(CProject &project, const std::optional<Damage> &damage, bool &injected)
{
    object_stream::BytesSink sink;
    QY5::CStreamEncoder encoder(&sink);
    DamagingTap tap(encoder, damage);
    CStdMarkedOverseer overseer(&project);
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&tap, &overseer, QY5::CStreamTarget()));
    int result = -1;
    EXPECT_TRUE(storage->Save(&result));
    encoder.Flush();
    EXPECT_EQ(encoder.Error(), 0);
    injected = tap.injected;
    return sink.bytes;
}

/// A raw object stream ("qy5" 0 and the stream) read by the viewer reader into `project`.
int readRaw(CProject &project, const QByteArray &stream, std::optional<CRecordError> &error)
{
    object_stream::Empty(project);
    BytesSource source(QByteArray("qy5\0", 4) + stream);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 1024));
    XPtr<QY5::CReader> reader;
    reader.Assign(new QY5::CReader(filter.Get()));
    const int result = reader->Read(&project);
    error = reader->RecordError();
    return result;
}

/// The same raw stream opened through the engine's entry point, the registry choosing the reader.
int openRaw(Host &host, const QByteArray &stream, XProject **out)
{
    BytesSource source(QByteArray("qy5\0", 4) + stream);
    return XOpenProject(out, &host.app, &source, -1, nullptr);
}

QByteArray oneDouble(double value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

TEST(DamagedRecordRead, TheTapWritesTheBytesOfTheSave)
{
    Host host;
    XPtr<CProject> source = object_stream::NamedOrganisation(host, 30);
    ASSERT_TRUE(source);
    bool injected = true;
    EXPECT_EQ(damagedStream(*source, std::nullopt, injected),
              object_stream::WrittenStream(*source));
    EXPECT_FALSE(injected);
}

TEST(DamagedRecordRead, ADamagedRecordIsNamedAndFailsTheReadAndTheOpen)
{
    Host host;
    XPtr<CProject> source = object_stream::NamedOrganisation(host, 30);
    ASSERT_TRUE(source);
    struct Case
    {
        const char *what;
        Damage damage;
        ERecordFault fault;
    };
    const Case cases[] = {
        {"a person's own notice, never stored",
         {ciPerson, 3, 0, CPerson::linksChangedTag, QByteArray(), 0},
         ERecordFault::OutOfRange},
        {"a box's least size with one of its two numbers",
         {ciPosition, 2, 1, CPositionFields::tagMinSize, oneDouble(1.5), 1},
         ERecordFault::ShortRecord},
    };
    for (const Case &one : cases) {
        SCOPED_TRACE(one.what);
        bool injected = false;
        const QByteArray stream = damagedStream(*source, one.damage, injected);
        ASSERT_TRUE(injected);

        XPtr<CProject> copy = object_stream::NewProject(host, false);
        std::optional<CRecordError> error;
        EXPECT_EQ(readRaw(*copy, stream, error), prStreamBroken);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error,
                  (CRecordError{one.damage.classId, one.damage.tag, one.damage.place, one.fault}));

        // Opened through the engine's entry point: the read fails and no project is handed
        // out, so nothing half-read reaches the caller.
        XProject *opened = nullptr;
        EXPECT_EQ(openRaw(host, stream, &opened), prStreamBroken);
        EXPECT_EQ(opened, nullptr);
    }

    // The same stream undamaged reads, names nothing and opens as the source.
    bool injected = true;
    const QByteArray sound = damagedStream(*source, std::nullopt, injected);
    XPtr<CProject> copy = object_stream::NewProject(host, false);
    std::optional<CRecordError> error;
    EXPECT_EQ(readRaw(*copy, sound, error), prOk);
    EXPECT_FALSE(error);
    XProject *opened = nullptr;
    ASSERT_EQ(openRaw(host, sound, &opened), prOk);
    ASSERT_NE(opened, nullptr);
    XPtr<CProject> held;
    held.Attach(dynamic_cast<CProject *>(opened->AsDataUnknown()));
    ASSERT_TRUE(held);
    EXPECT_EQ(COrgCensus::Take(*held), COrgCensus::Take(*source));
}

} // namespace kvx::test::DamagedRecordReadTest
