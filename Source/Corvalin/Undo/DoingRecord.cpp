#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/DoingRecord_p.h"
#include "Smorvale/Model/XAction.h"

namespace kvx::doingrecord {

namespace {

class Reader
{
public:
    Reader(const unsigned char *start, std::size_t length)
        : m_start(start)
        , m_end(length - wordSize) // the trailing length word is not content
    {}
    bool has(std::size_t bytes) const { return m_pos + bytes <= m_end; }
    template <typename T> bool take(T &out)
    {
        if (!has(sizeof(T)))
            return false;
        out = readAt<T>(m_start + m_pos);
        m_pos += sizeof(T);
        return true;
    }
    bool skip(std::size_t bytes, std::size_t &at)
    {
        if (!has(bytes))
            return false;
        at = m_pos;
        m_pos += bytes;
        return true;
    }
    bool atEnd() const { return m_pos == m_end; }
    const unsigned char *at(std::size_t offset) const { return m_start + offset; }

private:
    const unsigned char *m_start;
    std::size_t m_end;
    std::size_t m_pos = 0;
};

bool readSide(Reader &reader, int tag, ValueSide &side)
{
    side.present = true;
    const int type = AttrTypeOf(tag);
    const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
    if (AttrIsCounted(type)) {
        std::int32_t count = 0;
        if (!reader.take(count) || count < 0)
            return false;
        side.count = count;
        side.size = element * static_cast<std::size_t>(count);
    } else {
        side.size = element;
    }
    std::size_t at = 0;
    if (!reader.skip(side.size, at))
        return false;
    side.data = reader.at(at);
    return true;
}

} // namespace

std::optional<Parsed> parseRecord(const unsigned char *start, std::size_t length,
                                  std::size_t fieldSize)
{
    if (length < 2 * wordSize + fieldSize)
        return std::nullopt;
    if (readAt<std::uint32_t>(start + length - wordSize) != length)
        return std::nullopt;
    Reader reader(start, length);
    Parsed p;
    if (!reader.take(p.header) || !reader.skip(fieldSize, p.objectAt))
        return std::nullopt;
    p.kind = p.header & 0xFF00u;
    p.flags = p.header & 0xFFu;
    if ((p.header & ~0xFFFFu) != 0 || (p.flags & ~3u) != 0)
        return std::nullopt;
    switch (p.kind) {
    case drkValue:
        if (!reader.take(p.tag))
            return std::nullopt;
        if ((p.flags & drfOld) && !readSide(reader, p.tag, p.oldSide))
            return std::nullopt;
        if ((p.flags & drfNew) && !readSide(reader, p.tag, p.newSide))
            return std::nullopt;
        break;
    case drkReference:
        if (!reader.take(p.tag))
            return std::nullopt;
        if ((p.flags & drfOld) && !reader.skip(fieldSize, p.oldRefAt))
            return std::nullopt;
        if ((p.flags & drfNew) && !reader.skip(fieldSize, p.newRefAt))
            return std::nullopt;
        break;
    case drkLife:
        if (!reader.take(p.tag))
            return std::nullopt;
        if (p.tag == lcRuleLink && (!reader.skip(fieldSize, p.linkedAt) || !reader.take(p.state)))
            return std::nullopt;
        break;
    case drkAction:
        if (!reader.take(p.context) || !reader.take(p.fn) || !reader.take(p.data))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (!reader.atEnd())
        return std::nullopt;
    return p;
}

CDataUnknown *pointerAt(const unsigned char *start, std::size_t offset)
{
    return offset ? readAt<CDataUnknown *>(start + offset) : nullptr;
}

} // namespace kvx::doingrecord
