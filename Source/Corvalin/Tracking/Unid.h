#pragma once

// Lasting identities of model objects (Unid): three 64-bit keys, each the class id in the high
// half and an object id in the low half, naming the object, its owner and its chart. Undo data
// kept beyond the session names objects this way instead of by address. Making and resolving
// identities needs the charts, boxes and scenarios, which live above the tracking: the folder
// that knows them registers the two operations (RegisterNavigation); without them an object's
// identity is its plain key and nothing resolves.

#include <cstddef>
#include <cstdint>

namespace kvx {

class CDataUnknown;

/// Pseudo class ids that exist only in identity keys.
inline constexpr int unidCloneBox = -65; ///< a box with flag bit 0x4; low half its own id
inline constexpr int unidSubChartRoot =
    -66; ///< a sub-chart's root box; low half the sub-chart's id

struct Unid
{
    std::int64_t object = 0; ///< K0: the object; 0 for no object
    std::int64_t owner = 0;  ///< K1
    std::int64_t chart = 0;  ///< K2

    static constexpr std::size_t storedSize = 24;

    static constexpr std::int64_t Key(int classId, std::int32_t id)
    {
        return static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(classId)) << 32) |
            static_cast<std::uint32_t>(id));
    }
    static constexpr int ClassOf(std::int64_t key)
    {
        return static_cast<int>(static_cast<std::uint64_t>(key) >> 32);
    }
    static constexpr std::int32_t IdOf(std::int64_t key)
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    }
    /// The high word of a key (for keys whose high half holds an id, not a class).
    static constexpr std::int32_t HighOf(std::int64_t key) { return ClassOf(key); }

    bool IsNone() const { return object == 0; }

    /// Little-endian stored form: each key low word first.
    void Store(unsigned char *to) const;
    static Unid Read(const unsigned char *from);

    friend bool operator==(const Unid &, const Unid &) = default;
    friend bool operator<(const Unid &a, const Unid &b)
    {
        if (a.object != b.object)
            return a.object < b.object;
        if (a.owner != b.owner)
            return a.owner < b.owner;
        return a.chart < b.chart;
    }
};

/// Chart objects indexed once while many identities are resolved (the boxes and sub-charts of
/// the charts met, by key); lives no longer than one resolution pass.
class CUnidIndex;

namespace unid_navigation {

using MakeFn = void (*)(CDataUnknown *object, Unid &out);
using ResolveFn = CDataUnknown *(*)(const Unid &unid, CDataUnknown *project, CUnidIndex *index);
using IndexFn = CUnidIndex *(*)();
using DropIndexFn = void (*)(CUnidIndex *index);

struct Operations
{
    MakeFn make = nullptr;
    ResolveFn resolve = nullptr;
    IndexFn makeIndex = nullptr;
    DropIndexFn dropIndex = nullptr;
};

void RegisterNavigation(const Operations &operations);

} // namespace unid_navigation

/// The identity of `object` (all zero for none).
void MakeUnid(CDataUnknown *object, Unid &out);
/// The object `unid` names in `project` (the project's root object), without a reference;
/// null when nothing is found. `index` (optional) keeps what a pass has looked at.
CDataUnknown *ResolveUnid(const Unid &unid, CDataUnknown *project, CUnidIndex *index = nullptr);

/// A resolution pass's index, dropped with the holder.
class CUnidIndexHold
{
public:
    CUnidIndexHold();
    ~CUnidIndexHold();
    CUnidIndexHold(const CUnidIndexHold &) = delete;
    CUnidIndexHold &operator=(const CUnidIndexHold &) = delete;
    CUnidIndex *Get() const { return m_index; }

private:
    CUnidIndex *m_index = nullptr;
};

} // namespace kvx
