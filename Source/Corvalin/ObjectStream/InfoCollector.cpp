#include "Corvalin/ObjectStream/InfoCollector.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/TrackInformation.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <climits>
#include <cstring>

namespace kvx {

namespace info_collector_impl {

void putWord(QByteArray &out, std::uint32_t word)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(word >> (8 * i));
    out.append(bytes, 4);
}

std::uint32_t wordAt(const unsigned char *at)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return word;
}

/// Adapts the tracking's resurrection handler: told about each object once it is back.
class CTrackHandlerAdapter final : public IResurrectHandler
{
public:
    explicit CTrackHandlerAdapter(ITrackResurrectHandler &handler)
        : m_handler(handler)
    {}
    void BeginObject(std::int32_t id, int classId, CDataUnknown *holder,
                     const QByteArray &) override
    {
        m_handler.BeginObject(id, classId, holder);
    }
    void EndObject(std::int32_t id, int classId, CDataUnknown *holder, const QByteArray &) override
    {
        XPtr<XObj> found;
        if (holder && holder->FindChild(classId, id, &found) && found && found->AsDataUnknown())
            m_handler.OnResurrected(found->AsDataUnknown());
        m_handler.EndObject(id, classId, holder);
    }

private:
    ITrackResurrectHandler &m_handler;
};

bool applyInformation(const QByteArray &information, CDataUnknown *project)
{
    return CInfoCollector::ReserveInfoIds(project, information.constData(),
                                          static_cast<int>(information.size()));
}

bool resurrectFromInformation(const QByteArray &information, CDataUnknown *project,
                              ITrackResurrectHandler &handler)
{
    CTrackHandlerAdapter adapter(handler);
    return CInfoCollector::ReadInfo(project, information.constData(),
                                    static_cast<int>(information.size()), &adapter);
}

QByteArray collectInformation(const std::vector<CDataUnknown *> &objects)
{
    CInfoCollector collector;
    bool any = false;
    for (CDataUnknown *object : objects)
        any = collector.AddObject(object) || any;
    return any ? collector.WriteAll() : QByteArray();
}

struct CInformationReadersRegistration
{
    CInformationReadersRegistration()
    {
        track_information::RegisterReaders(&applyInformation, &resurrectFromInformation);
        track_information::RegisterCollector(&collectInformation);
    }
};
const CInformationReadersRegistration g_informationReadersRegistration;

} // namespace info_collector_impl

CInfoCollector::CInfoCollector()
{
    CreateObjectWriter(&m_writer);
}

bool CInfoCollector::AddObject(CDataUnknown *object, const QByteArray &extra)
{
    if (!object || !m_writer)
        return false;
    sm::CMemoryStream stream;
    if (m_writer->Serialize(static_cast<XObject *>(object), &stream) != 0)
        return false;
    QByteArray written = stream.takeData();
    if (written.isEmpty() || written.size() > INT32_MAX - entryHeadSize)
        return false;
    Entry entry;
    MakeUnid(object->GetHolder(), entry.holder);
    entry.key = Unid::Key(object->GetClassId(), object->GetId());
    entry.objectBytes = std::move(written);
    entry.extraBytes = extra;
    m_entries.push_back(std::move(entry));
    return true;
}

QByteArray CInfoCollector::WriteAll() const
{
    qsizetype total = 1;
    for (const Entry &entry : m_entries)
        total += entryHeadSize + 4 + entry.objectBytes.size() + entry.extraBytes.size();
    QByteArray out;
    out.reserve(total);
    out.append(infoVersion);
    for (const Entry &entry : m_entries) {
        unsigned char holder[Unid::storedSize];
        entry.holder.Store(holder);
        out.append(reinterpret_cast<const char *>(holder), Unid::storedSize);
        const auto key = static_cast<std::uint64_t>(entry.key);
        info_collector_impl::putWord(out, static_cast<std::uint32_t>(key));
        info_collector_impl::putWord(out, static_cast<std::uint32_t>(key >> 32));
        info_collector_impl::putWord(out, static_cast<std::uint32_t>(entry.objectBytes.size()));
        out.append(entry.objectBytes);
        info_collector_impl::putWord(out, static_cast<std::uint32_t>(entry.extraBytes.size()));
        out.append(entry.extraBytes);
    }
    return out;
}

std::optional<std::vector<CInfoCollector::Entry>> CInfoCollector::ReadEntries(const void *buffer,
                                                                              int length)
{
    if (!buffer || length < 1)
        return std::nullopt;
    const auto *bytes = static_cast<const unsigned char *>(buffer);
    if (bytes[0] != static_cast<unsigned char>(infoVersion))
        return std::nullopt;
    std::vector<Entry> entries;
    std::size_t at = 1;
    const auto size = static_cast<std::size_t>(length);
    // Each announced length is checked against what is left before it is read.
    auto takeBlock = [&](QByteArray &into) {
        if (size - at < 4)
            return false;
        const auto announced = static_cast<std::int32_t>(info_collector_impl::wordAt(bytes + at));
        at += 4;
        if (announced <= 0)
            return true;
        if (static_cast<std::size_t>(announced) > size - at)
            return false;
        into = QByteArray(reinterpret_cast<const char *>(bytes + at), announced);
        at += static_cast<std::size_t>(announced);
        return true;
    };
    while (at < size) {
        if (size - at < Unid::storedSize + 8)
            return std::nullopt;
        Entry entry;
        entry.holder = Unid::Read(bytes + at);
        at += Unid::storedSize;
        const std::uint64_t low = info_collector_impl::wordAt(bytes + at);
        const std::uint64_t high = info_collector_impl::wordAt(bytes + at + 4);
        entry.key = static_cast<std::int64_t>(high << 32 | low);
        at += 8;
        if (!takeBlock(entry.objectBytes) || !takeBlock(entry.extraBytes))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool CInfoCollector::ReserveInfoIds(CDataUnknown *project, const void *buffer, int length)
{
    CDataHolder *factory = project ? project->GetFactory() : nullptr;
    const std::optional<std::vector<Entry>> entries = ReadEntries(buffer, length);
    if (!factory || !entries)
        return false;
    for (const Entry &entry : *entries)
        factory->NoteId(Unid::ClassOf(entry.key), Unid::IdOf(entry.key));
    return true;
}

bool CInfoCollector::ReadInfo(CDataUnknown *project, const void *buffer, int length,
                              IResurrectHandler *handler)
{
    const std::optional<std::vector<Entry>> entries = ReadEntries(buffer, length);
    XPtr<XObjectReader> reader;
    if (!project || !entries || !CreateObjectReader(&reader) || !reader)
        return false;
    // No index of the charts: an entry's holder may be an object an earlier entry made.
    for (const Entry &entry : *entries) {
        CDataUnknown *holder = ResolveUnid(entry.holder, project);
        if (!holder || entry.objectBytes.isEmpty())
            continue;
        const std::int32_t id = Unid::IdOf(entry.key);
        const int classId = Unid::ClassOf(entry.key);
        if (handler)
            handler->BeginObject(id, classId, holder, entry.extraBytes);
        reader->Deserialize(static_cast<XObject *>(holder), entry.objectBytes.constData(),
                            static_cast<long>(entry.objectBytes.size()));
        if (handler)
            handler->EndObject(id, classId, holder, entry.extraBytes);
    }
    return true;
}

} // namespace kvx
