#include "Sharvel/Instance/InstanceMessage.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace kvx {

namespace {

constexpr char kInstanceMagic[4] = {'Z', 'T', 'I', 'M'};

} // namespace

namespace nmInstance {

QByteArray encodeInstanceMessage(std::uint32_t kind, const QByteArray &payload)
{
    if (std::uint64_t(payload.size()) > kMaxPayload)
        return {};
    QByteArray bytes(kHeaderSize, '\0');
    std::memcpy(bytes.data(), kInstanceMagic, 4);
    qToLittleEndian<quint32>(kind, bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(payload.size()), bytes.data() + 8);
    bytes.append(payload);
    return bytes;
}

QByteArray encodeCommandLine(const QString &line)
{
    QByteArray bytes(line.size() * 2, '\0');
    for (qsizetype i = 0; i < line.size(); ++i)
        qToLittleEndian<quint16>(line.at(i).unicode(), bytes.data() + i * 2);
    return bytes;
}

bool decodeCommandLine(const QByteArray &payload, QString &line)
{
    if (payload.size() % 2 != 0)
        return false;
    line.resize(payload.size() / 2);
    for (qsizetype i = 0; i < line.size(); ++i)
        line[i] = QChar(qFromLittleEndian<quint16>(payload.constData() + i * 2));
    return true;
}

} // namespace nmInstance

CInstanceMessageReader::EState CInstanceMessageReader::Append(const QByteArray &bytes)
{
    if (m_state != eNeedMore)
        return m_state;
    // Only what the frame still lacks is kept.
    m_buffer.append(bytes);
    if (m_buffer.size() < nmInstance::kHeaderSize) {
        if (std::memcmp(m_buffer.constData(), kInstanceMagic,
                        size_t(std::min<qsizetype>(m_buffer.size(), 4))) != 0)
            m_state = eMalformed;
        return m_state;
    }
    if (std::memcmp(m_buffer.constData(), kInstanceMagic, 4) != 0)
        return m_state = eMalformed;
    const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + 8);
    if (length > nmInstance::kMaxPayload)
        return m_state = eTooLarge;
    if (m_buffer.size() < nmInstance::kHeaderSize + qsizetype(length))
        return m_state;
    m_kind = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
    m_payload = m_buffer.mid(nmInstance::kHeaderSize, qsizetype(length));
    m_buffer.clear();
    return m_state = eComplete;
}

} // namespace kvx
