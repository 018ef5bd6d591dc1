#include "Sharvel/Welcome/BufferReader.h"

#include <cstring>

namespace kvx::Utils {

CBufferReader::CBufferReader(const QString &path, const QString &welcomeFolder)
    : m_file(path)
    , m_welcomeFolder(welcomeFolder.toUtf8())
{
    m_failed = !m_file.open(QIODevice::ReadOnly);
    if (m_failed) {
        m_lastReadShort = true;
        return;
    }
    const qint64 got = m_file.read(m_buffer, kWindow);
    m_valid = got > 0 ? int(got) : 0;
    m_lastReadShort = m_valid < kWindow;
}

bool CBufferReader::IsEnd() const { return m_lastReadShort && m_position >= m_valid; }

void CBufferReader::refill()
{
    if (m_position == 0 || m_failed)
        return;
    const int left = m_valid - m_position;
    if (left > 0)
        std::memmove(m_buffer, m_buffer + m_position, std::size_t(left));
    m_position = 0;
    m_valid = left;
    const qint64 got = m_file.read(m_buffer + left, kWindow - left);
    m_valid += got > 0 ? int(got) : 0;
    m_lastReadShort = m_valid < kWindow;
}

char CBufferReader::GetChar()
{
    if (m_position >= m_valid) {
        refill();
        if (m_position >= m_valid)
            return 0;
    }
    const char byte = m_buffer[m_position++];
    if (m_position >= m_valid)
        refill();
    return byte;
}

bool CBufferReader::Match(const char *token)
{
    const std::size_t length = std::strlen(token);
    if (length >= std::size_t(kWindow))
        return false;
    const int needed = int(length);
    if (m_valid - m_position < needed) {
        refill();
        if (m_valid - m_position < needed)
            return false;
    }
    for (int i = 0; i < needed; ++i) {
        const auto a = static_cast<unsigned char>(m_buffer[m_position + i]);
        const auto b = static_cast<unsigned char>(token[i]);
        const auto lower = [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
        };
        if (lower(a) != lower(b))
            return false;
    }
    m_position += needed;
    if (m_position >= m_valid)
        refill();
    return true;
}

} // namespace kvx::Utils
