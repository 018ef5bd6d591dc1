#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/DoingRecord_p.h"
#include "Smorvale/Model/XAction.h"

#include <climits>
#include <cstdint>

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

std::size_t putVarint(std::uint64_t value, unsigned char *out)
{
    std::size_t size = 0;
    while (value >= 0x80) {
        out[size++] = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    out[size++] = static_cast<unsigned char>(value);
    return size;
}

namespace {

std::size_t varintSize(std::uint64_t value)
{
    std::size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Reads the held form forwards; every read is checked against the record's end (its trailer).
class HeldReader
{
public:
    HeldReader(const unsigned char *start, std::size_t end)
        : m_start(start)
        , m_end(end)
    {}
    bool skip(std::size_t bytes, std::size_t &at)
    {
        if (m_end - m_pos < bytes)
            return false;
        at = m_pos;
        m_pos += bytes;
        return true;
    }
    template <typename T> bool take(T &out)
    {
        std::size_t at = 0;
        if (!skip(sizeof(T), at))
            return false;
        out = readAt<T>(m_start + at);
        return true;
    }
    bool varint(std::uint64_t &out)
    {
        out = 0;
        for (unsigned shift = 0; shift < 64; shift += 7) {
            if (m_pos == m_end)
                return false;
            const unsigned char byte = m_start[m_pos++];
            out |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
            if (!(byte & 0x80u))
                return true;
        }
        return false;
    }
    bool signedWord(std::int32_t &out)
    {
        std::uint64_t value = 0;
        if (!varint(value) || value > UINT32_MAX)
            return false;
        const auto bits = static_cast<std::uint32_t>(value);
        out = static_cast<std::int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
        return true;
    }
    bool side(int tag, ValueSide &side)
    {
        side.present = true;
        const int type = AttrTypeOf(tag);
        const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
        side.size = element;
        if (AttrIsCounted(type)) {
            std::uint64_t count = 0;
            if (!varint(count) || count > INT32_MAX)
                return false;
            side.count = static_cast<int>(count);
            side.size = element * static_cast<std::size_t>(count);
        }
        std::size_t at = 0;
        if (!skip(side.size, at))
            return false;
        side.data = m_start + at;
        return true;
    }
    bool atEnd() const { return m_pos == m_end; }

private:
    const unsigned char *m_start;
    std::size_t m_end;
    std::size_t m_pos = 0;
};

template <typename T> void appendAs(std::vector<unsigned char> &out, const T &value)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void appendFrom(std::vector<unsigned char> &out, const unsigned char *from, std::size_t size)
{
    out.insert(out.end(), from, from + size);
}

void appendSide(std::vector<unsigned char> &out, int tag, const ValueSide &side)
{
    if (AttrIsCounted(AttrTypeOf(tag)))
        appendAs<std::int32_t>(out, side.count);
    appendFrom(out, side.data, side.size);
}

std::size_t storedSideSize(int tag, const ValueSide &side)
{
    return (AttrIsCounted(AttrTypeOf(tag)) ? wordSize : 0) + side.size;
}

} // namespace

std::size_t trailerSize(std::size_t body)
{
    std::size_t size = 1;
    while (varintSize(body + size) != size)
        ++size;
    return size;
}

void putTrailer(std::size_t length, std::size_t size, unsigned char *out)
{
    // The last byte holds the lowest seven bits; each byte before it the next seven.
    for (std::size_t i = 0; i < size; ++i) {
        const auto bits = static_cast<unsigned char>((length >> (7 * i)) & 0x7Fu);
        out[size - 1 - i] = static_cast<unsigned char>(bits | (i + 1 < size ? 0x80u : 0u));
    }
}

std::size_t heldLengthBefore(const unsigned char *bytes, std::size_t end, std::size_t *trailer)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < 5 && i < end; ++i) {
        const unsigned char byte = bytes[end - 1 - i];
        length |= static_cast<std::size_t>(byte & 0x7Fu) << (7 * i);
        if (!(byte & 0x80u)) {
            if (length > end || length <= i + 1)
                return 0;
            if (trailer)
                *trailer = i + 1;
            return length;
        }
    }
    return 0;
}

std::optional<Parsed> parseHeld(const unsigned char *start, std::size_t length)
{
    if (length < heldLifeSize)
        return std::nullopt;
    if (length == heldLifeSize && start[length - 1] == heldLifeSize) {
        // A creation or a deletion, most of a large step's records: nothing more to read.
        const unsigned form = start[0] >> 2;
        if (form == hfCreated || form == hfDeleted) {
            Parsed p;
            p.kind = drkLife;
            p.flags = start[0] & 3u;
            p.header = p.kind | p.flags;
            p.objectAt = 1;
            p.tag = form == hfCreated ? lcCreated : lcDeleted;
            return p;
        }
    }
    // Most records are shorter than 128 bytes: their length is their last byte.
    std::size_t trailer = 1;
    if ((length >= 0x80 || start[length - 1] != length) &&
        heldLengthBefore(start, length, &trailer) != length)
        return std::nullopt;
    HeldReader reader(start, length - trailer);
    Parsed p;
    std::uint8_t head = 0;
    if (!reader.take(head) || !reader.skip(pointerSize, p.objectAt))
        return std::nullopt;
    p.flags = head & 3u;
    const unsigned form = (head >> 2) & 7u;
    if ((head & 0x80u) || (form != hfReference && (head & (heldOldNull | heldNewNull))))
        return std::nullopt;
    switch (form) {
    case hfValue:
        p.kind = drkValue;
        if (!reader.signedWord(p.tag))
            return std::nullopt;
        if ((p.flags & drfOld) && !reader.side(p.tag, p.oldSide))
            return std::nullopt;
        if ((p.flags & drfNew) && !reader.side(p.tag, p.newSide))
            return std::nullopt;
        break;
    case hfReference:
        p.kind = drkReference;
        if (!reader.signedWord(p.tag))
            return std::nullopt;
        p.oldRefNull = (p.flags & drfOld) && (head & heldOldNull);
        p.newRefNull = (p.flags & drfNew) && (head & heldNewNull);
        if ((head & heldOldNull) && !p.oldRefNull)
            return std::nullopt; // a null side that is not there
        if ((head & heldNewNull) && !p.newRefNull)
            return std::nullopt;
        if ((p.flags & drfOld) && !p.oldRefNull && !reader.skip(pointerSize, p.oldRefAt))
            return std::nullopt;
        if ((p.flags & drfNew) && !p.newRefNull && !reader.skip(pointerSize, p.newRefAt))
            return std::nullopt;
        break;
    case hfCreated:
    case hfDeleted:
        p.kind = drkLife;
        p.tag = form == hfCreated ? lcCreated : lcDeleted;
        break;
    case hfRuleLink:
        p.kind = drkLife;
        p.tag = lcRuleLink;
        if (!reader.skip(pointerSize, p.linkedAt) || !reader.signedWord(p.state))
            return std::nullopt;
        break;
    case hfOtherLife:
        p.kind = drkLife;
        if (!reader.signedWord(p.tag))
            return std::nullopt;
        break;
    case hfAction:
        p.kind = drkAction;
        if (!reader.take(p.context) || !reader.take(p.fn) || !reader.take(p.data))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (!reader.atEnd())
        return std::nullopt;
    p.header = p.kind | p.flags;
    return p;
}

std::size_t storedLength(const Parsed &p)
{
    std::size_t length = 3 * wordSize + pointerSize; // header, object, tag or context, length
    switch (p.kind) {
    case drkValue:
        if (p.oldSide.present)
            length += storedSideSize(p.tag, p.oldSide);
        if (p.newSide.present)
            length += storedSideSize(p.tag, p.newSide);
        break;
    case drkReference:
        length += ((p.flags & drfOld) ? pointerSize : 0) + ((p.flags & drfNew) ? pointerSize : 0);
        break;
    case drkLife:
        if (p.tag == lcRuleLink)
            length += pointerSize + wordSize;
        break;
    case drkAction:
        length += sizeof(DoingActionFn) + sizeof(std::intptr_t);
        break;
    default:
        break;
    }
    return length;
}

void appendStored(const unsigned char *start, const Parsed &p, std::vector<unsigned char> &out)
{
    const std::size_t from = out.size();
    appendAs<std::uint32_t>(out, p.header);
    appendFrom(out, start + p.objectAt, pointerSize);
    switch (p.kind) {
    case drkValue:
        appendAs<std::int32_t>(out, p.tag);
        if (p.oldSide.present)
            appendSide(out, p.tag, p.oldSide);
        if (p.newSide.present)
            appendSide(out, p.tag, p.newSide);
        break;
    case drkReference:
        appendAs<std::int32_t>(out, p.tag);
        if (p.flags & drfOld)
            appendAs(out, pointerAt(start, p.oldRefAt));
        if (p.flags & drfNew)
            appendAs(out, pointerAt(start, p.newRefAt));
        break;
    case drkLife:
        appendAs<std::int32_t>(out, p.tag);
        if (p.tag == lcRuleLink) {
            appendFrom(out, start + p.linkedAt, pointerSize);
            appendAs<std::int32_t>(out, p.state);
        }
        break;
    case drkAction:
        appendAs<std::int32_t>(out, p.context);
        appendAs(out, p.fn);
        appendAs(out, p.data);
        break;
    default:
        break;
    }
    appendAs<std::uint32_t>(out, static_cast<std::uint32_t>(out.size() - from + wordSize));
}

CDataUnknown *pointerAt(const unsigned char *start, std::size_t offset)
{
    return offset ? readAt<CDataUnknown *>(start + offset) : nullptr;
}

} // namespace kvx::doingrecord
