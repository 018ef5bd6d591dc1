#pragma once

// The line, shadow and arrow records of an older chart body as the box, auxiliary-line and
// drawing groups share them: each fills the members of a model style that its record gives,
// after the record's declared size is checked (a shorter record fails the read with 136).
// Where the styles go is the group's business.

#include <cstdint>

namespace kvx {
class CLineStyle;
class CShadowStyle;
} // namespace kvx

namespace ZTX {

class CLegacyRecordFields;
class CReader;

class CLegacyLineRecords
{
public:
    /// Line record 0x56: pen (mask 0x1; the pen code's style, `noLinePen` where the code means
    /// no line), colour (0x4) and width (0x8).
    static void ReadLine(const CReader &reader, const CLegacyRecordFields &fields,
                         kvx::CLineStyle &style, std::int32_t noLinePen);
    /// Shadow records 0x92 and 0x93: kind, the two offsets, the colour and the second colour
    /// (mask 0x3F), the offsets made positive with the direction telling their signs.
    static void ReadShadow(const CReader &reader, const CLegacyRecordFields &fields,
                           kvx::CShadowStyle &shadow);
    /// Arrow record 0x94: the start arrow (mask 0x10) for end 0, the end arrow (0x20) for end
    /// 1, nothing for any other end; answers whether an arrow was read.
    static bool ReadArrow(const CReader &reader, const CLegacyRecordFields &fields,
                          kvx::CLineStyle &style);
    /// The end an arrow record names (0 the start, 1 the end).
    static std::uint16_t ArrowEnd(const CLegacyRecordFields &fields);
};

} // namespace ZTX
