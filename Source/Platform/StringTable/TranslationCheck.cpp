#include "TranslationCheck.h"

#include <algorithm>
#include <cstdint>

namespace zt::platform {
namespace {

// Block tags and message item tags of the file format.
enum TranslationBlockTag : uint8_t {
    QmContexts = 0x2f,
    QmHashes = 0x42,
    QmMessages = 0x69,
    QmNumerusRules = 0x88,
    QmLanguage = 0x96,
    QmDependencies = 0xa7,
};

enum TranslationItemTag : uint8_t {
    QmItemEnd = 1,
    QmItemTranslation = 3,
    QmItemObsolete1 = 5,
    QmItemSourceText = 6,
    QmItemContext = 7,
    QmItemComment = 8,
};

constexpr uint8_t kQmMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                  0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};

uint32_t qmRead32(const uint8_t *at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

uint16_t qmRead16(const uint8_t *at)
{
    return uint16_t(at[0] << 8 | at[1]);
}

// The items of one message as QTranslator reads them: it stops at an end item, an item it does
// not know, or the block's end; every length it follows must stay inside the block.
bool qmMessageFits(const uint8_t *messages, std::size_t length, std::size_t at)
{
    while (at < length) {
        const uint8_t tag = messages[at++];
        switch (tag) {
        case QmItemTranslation:
        case QmItemSourceText:
        case QmItemContext:
        case QmItemComment: {
            if (length - at < 4)
                return false;
            const uint32_t itemLength = qmRead32(messages + at);
            at += 4;
            if (itemLength > length - at || (tag == QmItemTranslation && (itemLength & 1)))
                return false;
            at += itemLength;
            break;
        }
        case QmItemObsolete1:
            if (length - at < 4)
                return false;
            at += 4;
            break;
        default:
            return true; // QmItemEnd or an item that ends the lookup
        }
    }
    return true;
}

bool qmHashesFit(const uint8_t *hashes, std::size_t length, std::size_t messagesLength,
                 const uint8_t *messages)
{
    if (length % 8 != 0)
        return false;
    for (std::size_t at = 0; at < length; at += 8) {
        const uint32_t offset = qmRead32(hashes + at + 4);
        if (offset >= messagesLength || !qmMessageFits(messages, messagesLength, offset))
            return false;
    }
    return true;
}

// The context table: a bucket count, the buckets' offsets (in 16-bit units past the buckets)
// and chains of length-prefixed names ended by a zero length.
bool qmContextsFit(const uint8_t *contexts, std::size_t length)
{
    if (length < 2)
        return false;
    const std::size_t buckets = qmRead16(contexts);
    if (buckets == 0 || 2 + 2 * buckets > length)
        return false;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const std::size_t offset = qmRead16(contexts + 2 + 2 * bucket);
        if (offset == 0)
            continue;
        std::size_t at = 2 + 2 * buckets + 2 * offset;
        for (;;) {
            if (at >= length)
                return false;
            const std::size_t nameLength = contexts[at++];
            if (nameLength == 0)
                break;
            if (nameLength > length - at)
                return false;
            at += nameLength;
        }
    }
    return true;
}

} // namespace

bool isSoundTranslationFile(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
    const std::size_t size = std::size_t(bytes.size());
    if (size < sizeof kQmMagic || !std::equal(kQmMagic, kQmMagic + sizeof kQmMagic, data))
        return false;

    const uint8_t *hashes = nullptr, *messages = nullptr, *contexts = nullptr;
    std::size_t hashesLength = 0, messagesLength = 0, contextsLength = 0;
    for (std::size_t at = sizeof kQmMagic; at < size;) {
        if (size - at < 5)
            return false;
        const uint8_t tag = data[at];
        const uint32_t blockLength = qmRead32(data + at + 1);
        at += 5;
        if (blockLength > size - at)
            return false;
        const uint8_t *block = data + at;
        at += blockLength;
        switch (tag) {
        case QmHashes:
            hashes = block, hashesLength = blockLength;
            break;
        case QmMessages:
            messages = block, messagesLength = blockLength;
            break;
        case QmContexts:
            contexts = block, contextsLength = blockLength;
            break;
        case QmDependencies:
            return false; // never ours: it makes the translator open files
        default:
            break; // language, numerus rules, later additions
        }
    }
    if (hashes && !qmHashesFit(hashes, hashesLength, messagesLength, messages))
        return false;
    return !contexts || qmContextsFit(contexts, contextsLength);
}

} // namespace zt::platform
