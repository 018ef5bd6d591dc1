#include "ZentrelClient/App/SmtpProp.h"

#include "Corvalin/Boundary/Ascii85.h"

#include <array>
#include <vector>

namespace kvx {
namespace {

class CRecordWriter
{
public:
    CRecordWriter(std::uint8_t *destination, int capacity)
        : m_out(destination), m_capacity(capacity)
    {
    }
    /// Adds a field of `size` bytes, written only while every field so far fit.
    template <class Fill> void Field(int size, Fill fill)
    {
        if (m_out && (m_full || m_size + size > m_capacity)) {
            m_full = true;
            return;
        }
        if (m_out)
            fill(m_out + m_size);
        m_size += size;
    }
    void Number(std::int32_t value)
    {
        Field(4, [value](std::uint8_t *at) { put32(at, value); });
    }
    void Text(const QString &text)
    {
        const int units = int(text.size());
        Field(4 + 2 * units, [&text, units](std::uint8_t *at) {
            put32(at, units);
            for (int i = 0; i < units; ++i) {
                const char16_t unit = text[i].unicode();
                at[4 + 2 * i] = std::uint8_t(unit & 0xFF);
                at[5 + 2 * i] = std::uint8_t(unit >> 8);
            }
        });
    }
    void Byte(std::uint8_t value)
    {
        Field(1, [value](std::uint8_t *at) { *at = value; });
    }
    int Size() const { return m_size; }

private:
    static void put32(std::uint8_t *at, std::int32_t value)
    {
        const auto u = std::uint32_t(value);
        for (int i = 0; i < 4; ++i)
            at[i] = std::uint8_t(u >> (8 * i));
    }

    std::uint8_t *m_out;
    int m_capacity;
    int m_size = 0;
    bool m_full = false;
};

class CRecordReader
{
public:
    CRecordReader(const std::uint8_t *bytes, int length)
        : m_bytes(bytes), m_length(length)
    {
    }
    bool Number(int &out)
    {
        if (m_length - m_at < 4)
            return false;
        out = get32(m_at);
        m_at += 4;
        return true;
    }
    bool Text(QString &out)
    {
        if (m_length - m_at < 4)
            return false;
        const std::int32_t units = get32(m_at);
        if (units < 0 || (m_length - m_at - 4) / 2 < units)
            return false;
        QString text(units, Qt::Uninitialized);
        for (int i = 0; i < units; ++i)
            text[i] = QChar(char16_t(m_bytes[m_at + 4 + 2 * i] |
                                     m_bytes[m_at + 5 + 2 * i] << 8));
        out = text;
        m_at += 4 + 2 * units;
        return true;
    }
    bool Byte(std::uint8_t &out)
    {
        if (m_length - m_at < 1)
            return false;
        out = m_bytes[m_at++];
        return true;
    }
    int Used() const { return m_at; }

private:
    std::int32_t get32(int at) const
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= std::uint32_t(m_bytes[at + i]) << (8 * i);
        return std::int32_t(u);
    }

    const std::uint8_t *m_bytes;
    int m_length;
    int m_at = 0;
};

bool smtpCopyOut(const QString &value, QString &out)
{
    out = value;
    return true;
}

} // namespace

bool CSmtpProp::GetSmtpServer(QString &server) const
{
    server = m_strServer;
    return !m_strServer.isEmpty();
}

bool CSmtpProp::GetServer(QString &out) const
{
    return smtpCopyOut(m_strServer, out);
}

bool CSmtpProp::GetEmailAddress(QString &out) const
{
    return smtpCopyOut(m_strEmailAddress, out);
}

bool CSmtpProp::GetPassword(QString &out) const
{
    return smtpCopyOut(m_strPassword, out);
}

int CSmtpProp::GetRecord(std::uint8_t *destination, int capacity) const
{
    CRecordWriter writer(destination, capacity);
    writer.Number(kFormat);
    writer.Number(m_nPort);
    writer.Number(m_nMaxRecipients);
    writer.Text(m_strSenderName);
    writer.Text(m_strEmailAddress);
    writer.Text(m_strServer);
    writer.Text(m_strUserName);
    writer.Text(m_bRememberPassword ? m_strPassword : QString());
    writer.Byte(m_bRememberPassword ? 1 : 0);
    return writer.Size();
}

QByteArray CSmtpProp::Record() const
{
    QByteArray record(GetRecord(nullptr, 0), '\0');
    record.truncate(GetRecord(reinterpret_cast<std::uint8_t *>(record.data()),
                              int(record.size())));
    return record;
}

int CSmtpProp::SetRecord(const std::uint8_t *bytes, int length)
{
    if (!bytes)
        return -1;
    CRecordReader reader(bytes, qMax(0, length));
    int format = 0;
    std::uint8_t remember = 0;
    m_bLastComplete = reader.Number(format) && reader.Number(m_nPort) &&
                      reader.Number(m_nMaxRecipients) && reader.Text(m_strSenderName) &&
                      reader.Text(m_strEmailAddress) && reader.Text(m_strServer) &&
                      reader.Text(m_strUserName) && reader.Text(m_strPassword) &&
                      reader.Byte(remember);
    if (m_bLastComplete)
        m_bRememberPassword = remember != 0;
    return reader.Used();
}

void EncodeSmtpSettings(const CSmtpProp &settings, QString &out)
{
    const QByteArray record = settings.Record();
    out = QString::fromLatin1(SmtpCodecText(record));
}

QByteArray SmtpCodecText(const QByteArray &bytes)
{
    QByteArray text;
    nsPID::Ascii85Encode(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                         long(bytes.size()), text);
    return text;
}

QByteArray SmtpCodecBytes(const QByteArray &text)
{
    // The codec reads up to a zero: a text with one in it is cut there.
    const QByteArray terminated(text.constData(), qstrnlen(text.constData(), text.size()));
    const long size = nsPID::Ascii85Decode(terminated.constData(), 0, nullptr);
    QByteArray bytes(size, '\0');
    if (size > 0)
        bytes.truncate(nsPID::Ascii85Decode(terminated.constData(), size,
                                            reinterpret_cast<std::uint8_t *>(bytes.data())));
    return bytes;
}

} // namespace kvx
