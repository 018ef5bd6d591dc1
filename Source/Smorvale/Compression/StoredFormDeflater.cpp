#include "Smorvale/Compression/StoredFormDeflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace sm {

namespace {

constexpr std::array<char, 10> kDeflaterHeader = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 11};

// zlib counts in 32-bit units: input and output are handed over in pieces no larger.
constexpr std::uint64_t kDeflaterPiece = std::uint64_t(1) << 30;

} // namespace

struct CStoredFormDeflater::State
{
    z_stream zs{};
    bool started = false;
    ~State()
    {
        if (started)
            deflateEnd(&zs);
    }
};

CStoredFormDeflater::CStoredFormDeflater(std::uint64_t contentSize)
    : m_state(std::make_unique<State>())
{
    z_stream &zs = m_state->zs;
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        m_failed = true;
        return;
    }
    m_state->started = true;
    // Room for the worst case, plus the flush marker, so that one buffer usually does (pages
    // never written are never touched).
    const std::uint64_t bound =
        deflateBound(&zs, static_cast<uLong>(contentSize)) + kDeflaterHeader.size() + 64;
    m_out = QByteArray(static_cast<qsizetype>(bound), Qt::Uninitialized);
    std::memcpy(m_out.data(), kDeflaterHeader.data(), kDeflaterHeader.size());
    m_produced = kDeflaterHeader.size();
}

CStoredFormDeflater::~CStoredFormDeflater() = default;

bool CStoredFormDeflater::run(int flush)
{
    z_stream &zs = m_state->zs;
    for (;;) {
        if (m_produced == m_out.size())
            m_out.resize(m_out.size() + std::max<qsizetype>(m_out.size() / 2, 4096));
        const auto room = std::min<std::uint64_t>(m_out.size() - m_produced, kDeflaterPiece);
        zs.next_out = reinterpret_cast<Bytef *>(m_out.data() + m_produced);
        zs.avail_out = static_cast<uInt>(room);
        const int result = deflate(&zs, flush);
        m_produced += static_cast<qsizetype>(room - zs.avail_out);
        if (result != Z_OK && result != Z_BUF_ERROR) {
            m_failed = true;
            return false;
        }
        // Done when the input is taken and, for the flush, the output was not cut short.
        if (zs.avail_in == 0 && (flush == Z_NO_FLUSH || zs.avail_out != 0))
            return true;
    }
}

bool CStoredFormDeflater::Add(QByteArrayView piece)
{
    if (m_failed)
        return false;
    z_stream &zs = m_state->zs;
    const auto *next = reinterpret_cast<const Bytef *>(piece.data());
    std::uint64_t remaining = static_cast<std::uint64_t>(piece.size());
    while (remaining > 0) {
        const auto part = std::min(remaining, kDeflaterPiece);
        zs.next_in = const_cast<Bytef *>(next);
        zs.avail_in = static_cast<uInt>(part);
        next += part;
        remaining -= part;
        if (!run(Z_NO_FLUSH))
            return false;
    }
    return true;
}

bool CStoredFormDeflater::Finish(QByteArray &storedForm)
{
    if (m_failed)
        return false;
    // Nothing closes the stream: the full flush leaves it byte-aligned behind an empty
    // stored block.
    m_state->zs.next_in = nullptr;
    m_state->zs.avail_in = 0;
    if (!run(Z_FULL_FLUSH))
        return false;
    m_failed = true; // nothing more is taken
    m_out.truncate(m_produced);
    storedForm = std::move(m_out);
    m_out = QByteArray();
    return true;
}

} // namespace sm
