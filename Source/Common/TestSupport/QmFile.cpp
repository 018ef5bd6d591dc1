#include "Common/TestSupport/QmFile.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zt::test {

namespace {

uint32_t elfHash(const QByteArray &text)
{
    uint32_t h = 0;
    for (const char c : text) {
        h = (h << 4) + uint8_t(c);
        const uint32_t g = h & 0xf0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h ? h : 1;
}

void put32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray makeQm(const std::vector<QmMessage> &messages)
{
    QByteArray messageBlock;
    std::vector<std::pair<uint32_t, uint32_t>> hashes;
    for (const QmMessage &m : messages) {
        hashes.emplace_back(elfHash(m.source), uint32_t(messageBlock.size()));
        messageBlock.append(char(3)); // translation, UTF-16 big-endian
        put32(messageBlock, uint32_t(m.translation.size() * 2));
        for (const QChar c : m.translation) {
            messageBlock.append(char(c.unicode() >> 8));
            messageBlock.append(char(c.unicode() & 0xff));
        }
        messageBlock.append(char(6)); // source text
        put32(messageBlock, uint32_t(m.source.size()));
        messageBlock.append(m.source);
        messageBlock.append(char(7)); // context
        put32(messageBlock, uint32_t(m.context.size()));
        messageBlock.append(m.context);
        messageBlock.append(char(1)); // end of message
    }
    std::sort(hashes.begin(), hashes.end());
    QByteArray hashBlock;
    for (const auto &[hash, offset] : hashes) {
        put32(hashBlock, hash);
        put32(hashBlock, offset);
    }
    static const unsigned char magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                            0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    QByteArray qm(reinterpret_cast<const char *>(magic), 16);
    qm.append(char(0x42));
    put32(qm, uint32_t(hashBlock.size()));
    qm.append(hashBlock);
    qm.append(char(0x69));
    put32(qm, uint32_t(messageBlock.size()));
    qm.append(messageBlock);
    return qm;
}

} // namespace zt::test
