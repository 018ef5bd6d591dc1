#pragma once

// The records of an older chart body's box group, built with the chart file's fixed-record
// primitives for the readers' tests and benchmarks: box headers, branch records, links and
// link kinds, in the layouts the down-level writer gives them.

#include "Corvalin/ChartFile/FixedRecord.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace kvx::test::legacy_boxes {

inline QByteArray bytesOf(const ZTX::CFixedRecord &fixed)
{
    return QByteArray(reinterpret_cast<const char *>(fixed.Bytes()), fixed.ByteCount());
}

inline QByteArray groupMarker(std::uint16_t tag)
{
    return QByteArray(1, char(tag & 0xFF)) + QByteArray(1, char(tag >> 8));
}

/// The box header record 0x41: the box number and its branch case (assistants: u16 at 12;
/// groups: byte 14; a grouped branch of boxes below: byte 16).
inline QByteArray boxHeader(std::uint16_t number, std::uint16_t assistants = 0,
                            std::uint8_t groups = 0, std::uint8_t grouped = 0)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x41, 18);
    fixed.Set16(8, number);
    fixed.Set16(12, assistants);
    fixed.Set8(14, groups);
    fixed.Set8(16, grouped);
    return bytesOf(fixed);
}

/// The branch record 0x42: two distances (file units), the legacy branch style, line code and
/// style variant (0xFFFF: none).
inline QByteArray boxBranch(std::int32_t first, std::int32_t second, std::uint16_t style,
                            std::uint16_t lines, std::uint16_t variant = 0xFFFF)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x42, 18);
    fixed.Set32(2, std::uint32_t(first));
    fixed.Set32(6, std::uint32_t(second));
    fixed.Set16(12, style);
    fixed.Set16(14, lines);
    fixed.Set16(16, variant);
    return bytesOf(fixed);
}

/// A link to box `number` (record 0x50), and when `kind` is not the plain kind 3 the link-kind
/// record 0x51 after it.
inline QByteArray boxLink(std::uint16_t number, std::uint16_t kind = 3)
{
    ZTX::CFixedRecord link = ZTX::CFixedRecord::Plain(0x50, 4);
    link.Set16(0, number);
    QByteArray bytes = bytesOf(link);
    if (kind != 3) {
        ZTX::CFixedRecord linkKind = ZTX::CFixedRecord::SelfSized(0x51, 4);
        linkKind.Set16(2, kind);
        bytes += bytesOf(linkKind);
    }
    return bytes;
}

/// A box: its header, a branch record and its links (box number, link kind).
inline QByteArray box(std::uint16_t number,
                      std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> links,
                      std::uint16_t assistants = 0, std::uint8_t groups = 0,
                      std::uint8_t grouped = 0)
{
    QByteArray bytes = boxHeader(number, assistants, groups, grouped) + boxBranch(0, 0, 0, 0);
    for (const auto &[below, kind] : links)
        bytes += boxLink(below, kind);
    return bytes;
}

/// The box group around `boxes`.
inline QByteArray boxGroup(const QByteArray &boxes)
{
    return groupMarker(0x4006) + boxes + groupMarker(0x6006);
}

} // namespace kvx::test::legacy_boxes
