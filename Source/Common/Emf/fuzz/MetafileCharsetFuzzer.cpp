// Feeds arbitrary metafile bytes to the pass that applies "Text Charset=" comments to the
// fonts after them. Checks what converting a chart's metafile relies on: a metafile the reader
// refuses comes out as it went in; an accepted one comes out exactly as a model of its own
// makes it from the bytes: the records walked from the header's end by their own type and size
// words (which must be the records the reader hands out, type by type and byte by byte), the
// comment's count and text searched for "Text Charset=" and its number, and only the
// character-set byte of a font made while a named character set was pending changed, to that
// set. Nothing is read past a record (the address sanitizer watches the comment search).

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfTextCharsets.h"
#include "Common/FuzzSupport/FuzzCheck.h"

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The record types the model knows, as the metafile format numbers them.
constexpr std::uint32_t charsetModelEof = 14;
constexpr std::uint32_t charsetModelComment = 70;
constexpr std::uint32_t charsetModelFont = 82;
/// The character set's byte in a font record: past type, size and object index, the 23rd
/// byte of the LOGFONTW.
constexpr qsizetype charsetModelFontCharSet = 8 + 4 + 23;

struct CharsetModelRecord
{
    std::uint32_t type = 0;
    qsizetype at = 0;   ///< where its type word lies
    qsizetype size = 0; ///< its size word
};

std::uint32_t charsetModelWord(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

/// The records from the end of the header (`headerSize`) up to and with the end-of-file
/// record, each by its own type and size; called for a metafile the reader accepted.
std::vector<CharsetModelRecord> charsetModelWalk(const QByteArray &bytes, qsizetype headerSize)
{
    std::vector<CharsetModelRecord> records;
    qsizetype at = headerSize;
    while (at + 8 <= bytes.size()) {
        const CharsetModelRecord record{charsetModelWord(bytes, at), at,
                                        qsizetype(charsetModelWord(bytes, at + 4))};
        ZT_FUZZ_REQUIRE(record.size >= 8 && at + record.size <= bytes.size());
        records.push_back(record);
        at += record.size;
        if (record.type == charsetModelEof)
            break;
    }
    return records;
}

/// The character set a comment record names: its count of comment bytes (which must lie
/// inside the record), the first "Text Charset=" in them and the one to four digits after it
/// (at most 255).
std::optional<std::uint8_t> charsetModelNamed(const QByteArray &bytes,
                                              const CharsetModelRecord &comment)
{
    if (comment.size < 12)
        return std::nullopt;
    const qsizetype count = qsizetype(charsetModelWord(bytes, comment.at + 8));
    if (count > comment.size - 12)
        return std::nullopt;
    const QByteArray text = bytes.mid(comment.at + 12, count);
    const QByteArray key = "Text Charset=";
    const qsizetype found = text.indexOf(key);
    if (found < 0)
        return std::nullopt;
    const QByteArray digits = text.mid(found + key.size(), 4);
    int value = 0, read = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        ++read;
    }
    if (read == 0 || value > 255)
        return std::nullopt;
    return std::uint8_t(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::emf;
    const QByteArray in(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray out = in;
    const EmfStatus status = EmfTextCharsets::apply(out);
    const EmfReadResult read = EmfReader::read(in);
    ZT_FUZZ_REQUIRE(status == read.status);
    if (status != EmfStatus::Ok) {
        ZT_FUZZ_REQUIRE(out == in);
        return 0;
    }
    // The reader's records are the metafile's own, in the order they lie.
    const std::vector<CharsetModelRecord> records =
        charsetModelWalk(in, qsizetype(read.header.nSize));
    ZT_FUZZ_REQUIRE(records.size() == read.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EmfRecord &record = read.records[i];
        ZT_FUZZ_REQUIRE(record.iType == records[i].type);
        ZT_FUZZ_REQUIRE(qsizetype(record.size()) == records[i].size);
        ZT_FUZZ_REQUIRE(record.data == in.mid(records[i].at + 8, records[i].size - 8));
    }
    ZT_FUZZ_REQUIRE(!records.empty() && records.back().type == charsetModelEof);
    // The model's output: the comments applied to the fonts after them.
    QByteArray expected = in;
    std::optional<std::uint8_t> pending;
    for (const CharsetModelRecord &record : records) {
        if (record.type == charsetModelComment) {
            if (const auto named = charsetModelNamed(in, record))
                pending = named;
        } else if (record.type == charsetModelFont && pending) {
            if (charsetModelFontCharSet < record.size)
                expected[record.at + charsetModelFontCharSet] = char(*pending);
            pending.reset();
        }
    }
    ZT_FUZZ_REQUIRE(out == expected);
    return 0;
}
