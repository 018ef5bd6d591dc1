#include "Common/Emf/EmfTextCharsets.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"

namespace zt::emf {

std::optional<uint8_t> EmfTextCharsets::commentCharSet(QByteArrayView data)
{
    static constexpr QByteArrayView key("Text Charset=");
    const qsizetype at = data.indexOf(key);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + key.size();
    int value = 0, digits = 0;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9' && digits < 4) {
        value = value * 10 + (data[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || value > 255)
        return std::nullopt;
    return uint8_t(value);
}

std::optional<uint8_t> EmfTextCharsets::recordCharSet(const EmfRecord &comment)
{
    EmfInStream in(comment.data);
    const uint32_t size = in.u32();
    const QByteArrayView data = in.bytes(qsizetype(size));
    if (!in.ok())
        return std::nullopt;
    return commentCharSet(data);
}

EmfStatus EmfTextCharsets::apply(QByteArray &emf)
{
    const EmfReadResult read = EmfReader::read(emf);
    if (!read.ok())
        return read.status;
    // The records lie one after the other from the end of the header.
    qsizetype at = qsizetype(read.header.nSize);
    std::optional<uint8_t> pending;
    QByteArray out = emf;
    for (const EmfRecord &r : read.records) {
        if (r.iType == EMR_GDICOMMENT) {
            if (const auto named = recordCharSet(r))
                pending = named;
        } else if (r.iType == EMR_EXTCREATEFONTINDIRECTW && pending) {
            if (kFontCharSetAt < r.data.size())
                out[at + 8 + kFontCharSetAt] = char(*pending);
            pending.reset();
        }
        at += qsizetype(r.size());
    }
    emf = out;
    return EmfStatus::Ok;
}

} // namespace zt::emf
