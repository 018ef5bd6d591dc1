#include "Platform/Xml/XmlSectionBytes_p.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace zt::platform::xml_detail {

namespace {

/// What windows-1252 holds at 0x80 to 0x9F (zero where it defines no character); the bytes
/// from 0xA0 are the code points of the same number.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};

/// The declaration the chart writer opens a document with, up to its encoding's name.
constexpr char writerDeclaration[] = "<?xml version=\"1.0\" encoding=\"";

constexpr std::size_t shiftLimit = std::size_t(1) << 22;

/// The character of a windows-1252 byte; zero for the bytes it defines none for.
char16_t windows1252Code(unsigned char byte)
{
    return byte < 0x80 ? byte : byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
}

int utf8Size(char16_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
}

int decodeWindows1252(XmlSectionBytes &bytes, char *buffer, int length)
{
    char *out = buffer;
    char *const outEnd = buffer + length;
    const char *in = bytes.at;
    while (in < bytes.end) {
        // Runs of ASCII, most of a chart document, go eight bytes at a time.
        if (bytes.end - in >= 8 && outEnd - out >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                std::memcpy(out, in, 8);
                in += 8;
                out += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(*in);
        const char16_t code = windows1252Code(byte);
        if (code == 0 && byte != 0) {
            bytes.undecodable = true;
            if (bytes.first && !bytes.first->seen) {
                bytes.first->seen = true;
                bytes.first->text =
                    QStringLiteral("input conversion failed due to input error, byte 0x%1")
                        .arg(QString::number(byte, 16).toUpper());
            }
            break;
        }
        const int size = utf8Size(code);
        if (outEnd - out < size)
            break;
        if (size > 1 && bytes.keepShifts && bytes.shiftsEnd < 0) {
            bytes.added += size - 1;
            const qsizetype past = bytes.produced + (out - buffer) + size;
            if (bytes.shifts.size() < shiftLimit)
                bytes.shifts.emplace_back(past, bytes.added);
            else
                bytes.shiftsEnd = past - size;
        }
        if (size == 1) {
            *out++ = char(code);
        } else if (size == 2) {
            *out++ = char(0xC0 | (code >> 6));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
        ++in;
    }
    bytes.at = in;
    const int count = int(out - buffer);
    bytes.produced += count;
    // What comes before a byte that decodes to nothing is parsed, then the input ends.
    return count == 0 && bytes.undecodable ? -1 : count;
}

} // namespace

bool sectionDeclaresWindows1252(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    const qsizetype at = qsizetype(sizeof(writerDeclaration) - 1);
    const qsizetype length = qsizetype(sizeof(sectionWindows1252Name) - 1);
    return view.startsWith(writerDeclaration) && view.size() > at + length &&
           view.sliced(at, length).compare(sectionWindows1252Name, Qt::CaseInsensitive) == 0 &&
           view[at + length] == '"';
}

qsizetype sectionSourceOffset(const QByteArray &bytes, bool decoded, qsizetype offset)
{
    if (offset < 0 || offset > bytes.size())
        return -1;
    if (!decoded)
        return offset;
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    const char *in = begin;
    qsizetype produced = 0;
    while (produced < offset && in < end) {
        if (end - in >= 8 && offset - produced >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                in += 8;
                produced += 8;
                continue;
            }
        }
        const char16_t code = windows1252Code(static_cast<unsigned char>(*in));
        if (code == 0 && *in != 0)
            return -1;
        produced += utf8Size(code);
        ++in;
    }
    return produced == offset ? in - begin : -1;
}

int sectionBytesRead(void *source, char *buffer, int length)
{
    auto *bytes = static_cast<XmlSectionBytes *>(source);
    if (bytes->proceed && !bytes->proceed(bytes->proceedData))
        return 0; // the parser takes this for the end and calls no more
    if (bytes->at == bytes->end && bytes->resume) {
        bytes->at = std::exchange(bytes->resume, nullptr);
        bytes->end = bytes->resumeEnd;
    }
    if (bytes->decode)
        return decodeWindows1252(*bytes, buffer, length);
    const int count = int(std::min<std::ptrdiff_t>(length, bytes->end - bytes->at));
    if (count > 0)
        std::memcpy(buffer, bytes->at, std::size_t(count));
    bytes->at += count;
    return count;
}

qsizetype sectionBytesOffset(const XmlSectionBytes &bytes, qsizetype stream, const xmlChar *data,
                             qsizetype size)
{
    if (!bytes.decode)
        return stream;
    if (!bytes.keepShifts || (bytes.shiftsEnd >= 0 && stream + size > bytes.shiftsEnd))
        return -1;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, data + at, 8);
        if (eight & 0x8080808080808080ULL)
            return -1;
    }
    for (; at < size; ++at)
        if (data[at] >= 0x80)
            return -1;
    const auto after =
        std::upper_bound(bytes.shifts.begin(), bytes.shifts.end(), stream,
                         [](qsizetype offset, const std::pair<qsizetype, qsizetype> &shift) {
                             return offset < shift.first;
                         });
    return stream - (after == bytes.shifts.begin() ? 0 : std::prev(after)->second);
}

} // namespace zt::platform::xml_detail
