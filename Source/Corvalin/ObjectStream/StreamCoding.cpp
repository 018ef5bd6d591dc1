#include "Corvalin/ObjectStream/StreamCoding.h"

namespace QY5 {

bool AppendVarInt(QByteArray &out, std::int64_t value)
{
    if (!IsVarIntCodable(value))
        return false;
    if (value < 0) {
        out.append(char(0xC0 | (-1 - value)));
    } else if (value <= 0x3FFF) {
        out.append(char(0x80 | (value >> 8)));
        out.append(char(value & 0xFF));
    } else {
        const std::uint32_t offset = std::uint32_t(value - 0x4000);
        out.append(char(offset >> 24));
        out.append(char((offset >> 16) & 0xFF));
        out.append(char((offset >> 8) & 0xFF));
        out.append(char(offset & 0xFF));
    }
    return true;
}

} // namespace QY5
