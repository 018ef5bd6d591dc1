#pragma once
// Seeds that know where they came from. A harness that only compares a reader with its own
// output (read, write, read again) cannot see a reader that drops the same data on every read:
// what it drops is missing from both reads alike. A seed made by the writer from content its
// maker chose carries a small header that says so, and for such a seed the harness compares
// what the reader read with what the maker put in (in practice: what reading and writing the
// seed again gives with the seed itself, which the maker made a fixed point of the round).
//
// Layout: the 8 bytes "ZTORIGIN", a u32 length n of the maker's parameters, the n parameter
// bytes, the first 8 bytes of the SHA-256 of the payload, then the payload: the bytes the
// reader is given. A fuzzer that changes the payload leaves a digest that no longer matches:
// the harness then reads the payload as any other input (an intact origin only holds for the
// bytes the maker wrote).

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QCryptographicHash>

#include <cstddef>
#include <cstdint>

namespace zt::fuzz {

inline constexpr char seedOriginMagic[8] = {'Z', 'T', 'O', 'R', 'I', 'G', 'I', 'N'};

struct SeedOrigin
{
    /// The input carries the origin header (whole).
    bool present = false;
    /// The payload is the one the maker wrote: its digest matches.
    bool intact = false;
    QByteArray parameters;
    /// What the reader is given: the payload behind a header, else the whole input.
    QByteArrayView payload;
};

inline QByteArray seedOriginDigest(QByteArrayView payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256).left(8);
}

/// The input taken apart (see the top of the file).
inline SeedOrigin splitSeedOrigin(QByteArrayView input)
{
    SeedOrigin origin;
    origin.payload = input;
    constexpr qsizetype fixed = qsizetype(sizeof seedOriginMagic) + 4;
    if (input.size() < fixed || input.first(8) != QByteArrayView(seedOriginMagic, 8))
        return origin;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = length << 8 | std::uint8_t(input[8 + i]);
    if (std::uint64_t(input.size()) < std::uint64_t(fixed) + length + 8)
        return origin;
    origin.present = true;
    origin.parameters = input.sliced(fixed, qsizetype(length)).toByteArray();
    const QByteArrayView digest = input.sliced(fixed + qsizetype(length), 8);
    origin.payload = input.sliced(fixed + qsizetype(length) + 8);
    origin.intact = seedOriginDigest(origin.payload) == digest;
    return origin;
}

/// A seed of `payload` whose maker describes it with `parameters`.
inline QByteArray makeOriginSeed(QByteArrayView parameters, QByteArrayView payload)
{
    QByteArray seed(seedOriginMagic, 8);
    const auto length = std::uint32_t(parameters.size());
    for (int i = 0; i < 4; ++i)
        seed.append(char(length >> (8 * i) & 0xFF));
    seed.append(parameters);
    seed.append(seedOriginDigest(payload));
    seed.append(payload);
    return seed;
}

/// Whether the input is an origin seed exactly as its maker wrote it.
inline bool isIntactOrigin(const SeedOrigin &origin)
{
    return origin.present && origin.intact;
}

/// The fuzzer's input taken apart.
inline SeedOrigin splitSeedOrigin(const std::uint8_t *data, std::size_t size)
{
    return splitSeedOrigin(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
}

} // namespace zt::fuzz
