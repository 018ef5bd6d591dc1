#pragma once
// TPersonCfInfo: the drag record of one unassigned person that the directory grid offers and
// a chart view takes when it is dropped onto a box: the time stamp of the panel that made it
// and the person's unique id. It travels under the format "CF_Zentrel5.unassgndPerson" as 12
// bytes: the stamp as a signed 32-bit number and the id as 8 bytes, both little-endian. A
// record of another panel (another run of the program, a panel made later) names no person.
// IPersonDragSource: the panel that made a record answers which person it names.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class QMimeData;

namespace zt::platform {
class Archive;
}

namespace kvx {

class XChPerson;

struct TPersonCfInfo
{
    /// The registered name of the format.
    static constexpr const char *kFormatName = "CF_Zentrel5.unassgndPerson";
    /// The bytes of one record.
    static constexpr int kBytes = 12;

    std::int32_t m_timeStamp = 0;
    std::int64_t m_personUNID = 0;

    TPersonCfInfo() = default;
    TPersonCfInfo(std::int32_t timeStamp, std::int64_t personUnid)
        : m_timeStamp(timeStamp)
        , m_personUNID(personUnid)
    {}

    std::int32_t getTimeStamp() const { return m_timeStamp; }
    std::int64_t getPersonUNID() const { return m_personUNID; }

    /// Stores or loads the record through `archive`.
    void serialize(zt::platform::Archive &archive);
    /// The record's bytes.
    QByteArray ToBytes() const;
    /// The record of `bytes`; false, and `out` untouched, for fewer than 12 bytes.
    static bool FromBytes(const QByteArray &bytes, TPersonCfInfo &out);

    /// The MIME type of the format (registered once per process).
    static QString MimeType();
    /// The drag data of the record.
    QMimeData *MakeMimeData() const;
    /// The record `data` carries; false when it carries none.
    static bool FromMimeData(const QMimeData *data, TPersonCfInfo &out);
};

class IPersonDragSource
{
public:
    /// The person the record names, when this panel made it and the person is still one of
    /// its project's; null otherwise.
    virtual XChPerson *FindPersonByCfInfo(const TPersonCfInfo &info) = 0;

protected:
    ~IPersonDragSource() = default;
};

} // namespace kvx
