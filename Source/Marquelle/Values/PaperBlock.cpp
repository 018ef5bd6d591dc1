#include "Marquelle/Values/PaperBlock.h"

namespace ZTML {

namespace {

void paperBlockPut16(QByteArray &block, int offset, std::int32_t value)
{
    const auto word = std::uint16_t(value);
    block[offset] = char(word & 0xff);
    block[offset + 1] = char(word >> 8);
}

std::int32_t paperBlockGet16(const QByteArray &block, int offset)
{
    const auto word = std::uint16_t(std::uint8_t(block[offset]) |
                                    (std::uint16_t(std::uint8_t(block[offset + 1])) << 8));
    return std::int32_t(std::int16_t(word));
}

} // namespace

QByteArray CPaperBlock::Build(std::int32_t orientation, std::int32_t paperSize)
{
    QByteArray block(size, '\0');
    paperBlockPut16(block, orientationOffset, orientation);
    paperBlockPut16(block, paperSizeOffset, paperSize);
    return block;
}

bool CPaperBlock::Read(const QByteArray &block, std::int32_t &orientation,
                       std::int32_t &paperSize)
{
    // A block that ends before the paper size holds neither value.
    if (block.size() < paperSizeOffset + 2)
        return false;
    orientation = paperBlockGet16(block, orientationOffset);
    paperSize = paperBlockGet16(block, paperSizeOffset);
    return true;
}

} // namespace ZTML
