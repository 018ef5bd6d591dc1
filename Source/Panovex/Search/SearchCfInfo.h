#pragma once
// TSearchPersonCfInfo: the drag record of one person found by the Search panel, as a chart
// view, the tree view, the staging area and the sub-chart panel read it: the stamp of the
// panel that made it, whether a drop may make a copy of the person's box (0, a full
// application) or not (1, a read-only host), and the person's unique id. It travels under the
// format "CF_Zentrel5.searchfmt" as 16 little-endian bytes: the stamp (signed 32-bit), the
// how-create code (32-bit), the id (signed 64-bit). A record resolves only through the panel
// that made it (ISearchDragSource), so a record of another panel or of another running
// program names no person: the stamp mixes random bits into the time and differs for every
// panel of the process.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class QMimeData;

namespace zt::platform {
class Archive;
}

namespace kvx {

class XChPerson;

struct TSearchPersonCfInfo
{
    /// What a drop of the record may do with the person's box.
    enum EHowCreate : std::int32_t {
        hcCopyAllowed = 0, ///< the source lets a drop create a copy (the full application)
        hcNoCopy = 1,      ///< a read-only host: no copy
        hcNotSet = -1,
    };
    /// The registered name of the format.
    static constexpr const char *kFormatName = "CF_Zentrel5.searchfmt";
    /// The bytes of one record.
    static constexpr int kBytes = 16;

    TSearchPersonCfInfo() = default;
    TSearchPersonCfInfo(std::int32_t timeStamp, EHowCreate howCreate, std::int64_t personUnid)
        : m_timeStamp(timeStamp)
        , m_howCreate(howCreate)
        , m_personUNID(personUnid)
    {}

    EHowCreate getHowCreate() const { return m_howCreate; }
    std::int32_t getTimeStamp() const { return m_timeStamp; }
    std::int64_t getPersonUNID() const { return m_personUNID; }

    /// Stores (stamp, how-create, id) or loads them in the same order through `archive`.
    void serialize(zt::platform::Archive &archive);
    /// The record's 16 bytes.
    QByteArray ToBytes() const;
    /// The record of `bytes`; false, and `out` untouched, for fewer than 16 bytes.
    static bool FromBytes(const QByteArray &bytes, TSearchPersonCfInfo &out);

    /// The MIME type of the format (registered once per process).
    static QString MimeType();
    /// The drag data of the record.
    QMimeData *MakeMimeData() const;
    /// The record `data` carries; false when it carries none or a short one.
    static bool FromMimeData(const QMimeData *data, TSearchPersonCfInfo &out);

    /// A new stamp for a panel: random bits mixed with the time, never the same twice in
    /// one process.
    static std::int32_t NewPanelStamp();

private:
    std::int32_t m_timeStamp = 0;
    EHowCreate m_howCreate = hcNotSet;
    std::int64_t m_personUNID = 0;
};

/// The Search panel as the readers of its drag records find it (through the application's
/// service context): the person a record names, when this panel made it and the person is
/// still one of its project's; null otherwise.
class ISearchDragSource
{
public:
    virtual XChPerson *FindPersonBySearchInfo(const TSearchPersonCfInfo &info) = 0;
    /// A chart took the drop of a person a record of this panel named: the panel searches
    /// again once the drop's step is over (one search, however many requests and notices of
    /// the same changes come before it).
    virtual void SearchAgainAfterDrop() = 0;

protected:
    ~ISearchDragSource() = default;
};

} // namespace kvx
