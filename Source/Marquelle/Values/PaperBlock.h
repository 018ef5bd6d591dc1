#pragma once
// ZTML::CPaperBlock: the paper settings of a page setup as the chart document carries them: a
// block of 220 bytes, all zero but the orientation (a 16-bit little-endian value at byte 76)
// and the paper size (the same at byte 78). Built and read field by field, so the bytes never
// depend on the layout of a structure in memory, and two writes of one setting give the same
// block.

#include <QtCore/QByteArray>

#include <cstdint>

namespace ZTML {

class CPaperBlock
{
public:
    static constexpr int size = 220;
    static constexpr int orientationOffset = 76;
    static constexpr int paperSizeOffset = 78;

    /// The block of an orientation and a paper size (each kept to its low 16 bits).
    static QByteArray Build(std::int32_t orientation, std::int32_t paperSize);
    /// The orientation and paper size a decoded block holds, as signed 16-bit values; false,
    /// and both unchanged, when the block is too short to hold them both.
    static bool Read(const QByteArray &block, std::int32_t &orientation, std::int32_t &paperSize);

    CPaperBlock() = delete;
};

} // namespace ZTML
