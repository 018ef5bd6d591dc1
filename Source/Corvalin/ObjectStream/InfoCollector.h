#pragma once

// CInfoCollector: the information a tracked deletion keeps about the objects it took away
// (the doing's field 81), so that a reopened chart can bring them back when the change is
// accepted or rejected. While the deletion is briefly undone, each restored object is written
// with the object writer into a block of its own, beside the identity of its holder; the
// blocks of one change form its information buffer:
//   version byte 1, then per entry: holder identity (24 bytes), object key (8 bytes: object
//   id, then class id), n (int32) and n object bytes, m (int32) and m extra bytes;
//   all little-endian, a length of 0 or less meaning no bytes.
// Reading checks the whole buffer first: another version, an entry cut short or a length
// running past the end refuses the buffer, and nothing is reserved or made from it.
//
// The readers are registered with the tracking (track_information) when the engine loads.

#include "Corvalin/ObjectStream/XObjectSerializers.h"
#include "Corvalin/Tracking/Unid.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace kvx {

class CDataUnknown;

/// Told about each object ReadInfo brings back, before and after it is made.
class IResurrectHandler
{
public:
    virtual void BeginObject(std::int32_t id, int classId, CDataUnknown *holder,
                             const QByteArray &extra) = 0;
    virtual void EndObject(std::int32_t id, int classId, CDataUnknown *holder,
                           const QByteArray &extra) = 0;

protected:
    ~IResurrectHandler() = default;
};

class CInfoCollector
{
public:
    struct Entry
    {
        Unid holder;
        std::int64_t key = 0; ///< class id in the high half, object id in the low half
        QByteArray objectBytes;
        QByteArray extraBytes;
    };

    static constexpr char infoVersion = 1;
    /// Bytes of an entry without its object and extra bytes.
    static constexpr int entryHeadSize = 24 + 8 + 4;

    CInfoCollector();

    /// Writes `object` (with everything below it) as a new entry; false, nothing added, for no
    /// object, a writer failure or an empty writing.
    bool AddObject(CDataUnknown *object, const QByteArray &extra = QByteArray());
    const std::vector<Entry> &Entries() const { return m_entries; }
    /// The information buffer of all entries (the version byte alone when there are none).
    QByteArray WriteAll() const;

    /// The entries of an information buffer; nothing for a buffer that is refused.
    static std::optional<std::vector<Entry>> ReadEntries(const void *buffer, int length);
    /// Makes the project's id counters hand out ids above every saved object's; false for a
    /// refused buffer (nothing reserved).
    static bool ReserveInfoIds(CDataUnknown *project, const void *buffer, int length);
    /// Re-creates each saved object under its holder, in buffer order, telling `handler`
    /// (optional); an entry whose holder cannot be found is skipped. False for a refused
    /// buffer (nothing made).
    static bool ReadInfo(CDataUnknown *project, const void *buffer, int length,
                         IResurrectHandler *handler);

private:
    std::vector<Entry> m_entries;
    XPtr<XObjectWriter> m_writer;
};

} // namespace kvx
