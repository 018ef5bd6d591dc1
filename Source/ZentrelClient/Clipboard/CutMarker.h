#pragma once
// CCutMarker: the mark a clipboard chart carries of where it was copied or cut from, so that
// a paste into the chart it was cut from becomes a move. The chart's project keeps it as its
// value 1290 (index 0), a byte block of exactly one layout, 24 bytes, little-endian: the
// 32-bit integer 1, the 16-byte identifier of the source chart's project, the 32-bit state (1
// copied, 2 cut). The copy writes it; the paste (and the engine's inheritance of values on a
// paste) reads it. A block of another length, another first word or another state is no mark.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QUuid>

#include <cstdint>

namespace kvx {

class XProject;

class CCutMarker
{
public:
    static constexpr int kValueId = 1290;
    static constexpr int kSize = 24;
    static constexpr std::int32_t kLayout = 1;
    enum EState : std::int32_t { kCopied = 1, kCut = 2 };

    CCutMarker() = default;
    CCutMarker(const QUuid &source, EState state)
        : m_source(source)
        , m_state(state)
    {}

    const QUuid &Source() const { return m_source; }
    EState State() const { return m_state; }

    /// The block.
    QByteArray ToBytes() const;
    /// The mark the bytes hold; false (and `out` untouched) for anything but the layout.
    static bool FromBytes(QByteArrayView bytes, CCutMarker &out);

    /// The identifier of `project` (made on the first request); null without one.
    static QUuid ProjectIdentity(XProject *project);
    /// Stores the mark of a copy (or a cut) from `source` into `clipboard`'s project value;
    /// false when either project or the source's identifier is missing or the value could
    /// not be stored.
    static bool Write(XProject *clipboard, XProject *source, EState state);
    /// The mark `project` keeps; false when it keeps none or a damaged one.
    static bool Read(XProject *project, CCutMarker &out);
    /// Whether pasting `clipboard` into `target` moves: it was cut from `target`'s chart.
    static bool IsMoveInto(XProject *clipboard, XProject *target);

private:
    QUuid m_source;
    EState m_state = kCopied;
};

} // namespace kvx
