#include "Corvalin/ObjectStream/StreamCoding.h"

namespace QY5 {

bool AppendVarInt(QByteArray &out, std::int64_t value)
{
    if (!IsVarIntCodable(value))
        return false;
    char form[4];
    out.append(form, qsizetype(CodeVarInt(form, value)));
    return true;
}

} // namespace QY5
