// Feeds arbitrary bytes to the mail settings' readers: once as the stored text ("SmtpData",
// decoded by the codec) and once as the record itself. Invariants: the bytes used never pass
// the input; a record written from what was read reads back to the same settings, whole; a
// whole record whose remember byte is 0 or 1 (and whose password is empty unless remembered)
// is written back byte for byte.

#include "ZentrelClient/App/SmtpProp.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sameSettings(const kvx::CSmtpProp &a, const kvx::CSmtpProp &b)
{
    return a.m_strSenderName == b.m_strSenderName && a.m_strEmailAddress == b.m_strEmailAddress &&
           a.m_strServer == b.m_strServer && a.m_strUserName == b.m_strUserName &&
           a.m_strPassword == b.m_strPassword && a.m_nPort == b.m_nPort &&
           a.m_nMaxRecipients == b.m_nMaxRecipients &&
           a.m_bRememberPassword == b.m_bRememberPassword;
}

void checkRecord(const QByteArray &record)
{
    kvx::CSmtpProp read;
    const int used = read.SetRecord(record);
    if (used < 0 || used > record.size())
        std::abort();
    // What is written again drops a password that is not remembered.
    if (!read.m_bRememberPassword)
        read.m_strPassword.clear();
    const QByteArray written = read.Record();
    kvx::CSmtpProp again;
    if (again.SetRecord(written) != written.size() || !again.LastRecordComplete() ||
        !sameSettings(read, again))
        std::abort();
    if (read.LastRecordComplete()) {
        const std::uint8_t remember = std::uint8_t(record[used - 1]);
        kvx::CSmtpProp plain;
        plain.SetRecord(record);
        if (remember <= 1 && (remember == 1 || plain.m_strPassword.isEmpty()) &&
            written != record.left(used))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkRecord(bytes);
    checkRecord(kvx::SmtpCodecBytes(bytes));
    // The text of any record decodes to the record.
    if (kvx::SmtpCodecBytes(kvx::SmtpCodecText(bytes)) != bytes)
        std::abort();
    return 0;
}
