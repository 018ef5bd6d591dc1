#pragma once

// ZTX::CDownLevelLines: the auxiliary lines of a sub-chart in the version 4.1 layout (the
// records inside group 0x4012) and the line records that drawings share with them.
//
// Each line of the sub-chart's list whose two ends are boxes numbered in the box tree gives
// its ends record 0x0055 (box and parent numbers, edge codes, the displacements), its line
// record 0x0056, an arrow record 0x0094 for each arrow the line style draws, and its shadow
// record 0x0093 (type 0 when the line has none). A line whose ends are not both numbered
// boxes is left out. The arrow records name their end (0 the start, 1 the end), carry code 1
// (an arrow is drawn) and the arrow's lengths, as the reader of older chart bodies takes them.

#include <cstdint>

namespace kvx {
class CLineStyle;
class CShadowStyle;
class CSubChart;
class XChPosition;
class XObj;
} // namespace kvx

namespace sm {
class CZT4SEColor;
}

namespace ZTX {

class CDownLevelBoxTree;
class CFixedRecord;
class CRecordStream;

class CDownLevelLines
{
public:
    CDownLevelLines(CRecordStream &stream, kvx::CSubChart &subChart,
                    const CDownLevelBoxTree &tree, const sm::CZT4SEColor &palette);

    /// The records of every written line; false when a record did not reach the stream.
    bool WriteLines();

    /// The pen code of a pen style (kvx::ELineStyle): 4 dashed, 3 dotted, 1 any other.
    static std::uint16_t PenCodeOf(std::int32_t pattern);
    /// The edge code of a line end: 1 to 5 as it is, any other `otherwise`.
    static std::uint16_t EdgeCodeOf(std::uint8_t end, std::uint16_t otherwise);
    /// Line record 0x0056 of `style`: pen code, width, the colour mapped to `palette`.
    static CFixedRecord LineRecordOf(const kvx::CLineStyle &style, const sm::CZT4SEColor &palette);
    /// The arrow records 0x0094 `style` asks for (start, then end).
    static bool WriteArrows(CRecordStream &stream, const kvx::CLineStyle &style);
    /// Line shadow record 0x0093 of `shadow` (the layout of the box shadow record).
    static CFixedRecord LineShadowRecordOf(const kvx::CShadowStyle &shadow,
                                           const sm::CZT4SEColor &palette);

private:
    /// The box of `end` (a record, or a box standing for one) in the sub-chart; null if none.
    kvx::XChPosition *boxOf(kvx::XObj *end) const;
    bool writeLine(kvx::XObj *line);

    CRecordStream &m_stream;
    kvx::CSubChart &m_subChart;
    const CDownLevelBoxTree &m_tree;
    const sm::CZT4SEColor &m_palette;
};

} // namespace ZTX
