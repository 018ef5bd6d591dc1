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

int StreamElementSize(int type)
{
    switch (type) {
    case 0:
    case 1:
    case narrowTextType:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
    case 5:
    case 10:
        return 4;
    case 6:
    case 7:
    case 8:
    case 9:
        return 8;
    default:
        return 0;
    }
}

bool StreamTypeIsCounted(int type)
{
    return type == 1 || type == 3 || type == 5 || type == 7 || type == 9 || type == narrowTextType;
}

} // namespace QY5
