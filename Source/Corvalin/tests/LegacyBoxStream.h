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

/// The box record 0x51 of the box a link names, as the down-level writer lays it out: the link
/// kind at 2, the four layout flags at 6, 8, 10 and 12, two distances at 20 and 24, the fill
/// colour (red, blue, green) at 28, the label layout's key at 32 and the fill code at 34 (69
/// and up: no fill). By default a box without fill, flags or label layout.
struct CBoxAppearance
{
    std::uint16_t kind = 0;
    std::uint16_t hidden = 0;
    std::uint16_t collapsed = 0;
    std::uint16_t autoWidth = 0;
    std::uint16_t autoHeight = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::uint8_t fill[3] = {0xFF, 0xFF, 0xFF};
    std::uint16_t layoutKey = 0xFFFF;
    std::uint16_t fillCode = 0x00FF;
};

inline QByteArray boxAppearance(const CBoxAppearance &look)
{
    ZTX::CFixedRecord fixed = ZTX::CFixedRecord::SelfSized(0x51, 36);
    fixed.Set16(2, look.kind);
    fixed.Set16(6, look.hidden);
    fixed.Set16(8, look.collapsed);
    fixed.Set16(10, look.autoWidth);
    fixed.Set16(12, look.autoHeight);
    fixed.Set32(20, std::uint32_t(look.first));
    fixed.Set32(24, std::uint32_t(look.second));
    fixed.SetBytes(28, look.fill, 3);
    fixed.Set8(31, look.fillCode < 69 ? 0 : 0xFF);
    fixed.Set16(32, look.layoutKey);
    fixed.Set16(34, look.fillCode);
    return bytesOf(fixed);
}

/// A link to box `number` (record 0x50), and when `kind` is not the plain kind 3 the box
/// record 0x51 after it, which gives the link its kind.
inline QByteArray boxLink(std::uint16_t number, std::uint16_t kind = 3)
{
    ZTX::CFixedRecord link = ZTX::CFixedRecord::Plain(0x50, 4);
    link.Set16(0, number);
    QByteArray bytes = bytesOf(link);
    if (kind != 3) {
        CBoxAppearance look;
        look.kind = kind;
        bytes += boxAppearance(look);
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
