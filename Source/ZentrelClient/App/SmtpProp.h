#pragma once
// CSmtpProp: the settings of the mail server the program sends through (sender, address,
// server, logon, port, the most recipients of one message, whether the password is kept),
// as the mail dialogs ask for them (ISmtpDataProvider) and as one settings record:
//   format number 1, port, maximum recipients (32 bits each, little-endian), then five
//   counted UTF-16 strings (sender name, e-mail address, server, user name, password: a
//   32-bit count of units and the units), then one byte, remember password 0 or 1.
// The record carries the password only while remember password is on. Reading a record
// checks each field against what is left and stops at the first that does not fit.

#include "Smorvale/Model/ISmtpDataProvider.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CSmtpProp : public ISmtpDataProvider
{
public:
    static constexpr int kFormat = 1;
    static constexpr int kDefaultPort = 25;
    static constexpr int kDefaultMaxRecipients = 100;
    /// A record of the defaults: three numbers, five empty strings and the byte.
    static constexpr int kEmptyRecordSize = 33;

    // ---- ISmtpDataProvider ----
    int GetMaxRecipients() const override { return m_nMaxRecipients; }
    /// The port: a usable server has one of 0 or more.
    int GetServerSetting() const override { return m_nPort; }
    bool GetSmtpServer(QString &server) const override;

    int GetPort() const { return m_nPort; }
    bool GetServer(QString &out) const;
    bool GetEmailAddress(QString &out) const;
    bool GetPassword(QString &out) const;

    /// Without a destination the size of the record; with one, writes the fields that fit in
    /// `capacity` bytes and answers the size up to the last field written.
    int GetRecord(std::uint8_t *destination, int capacity) const;
    /// The whole record.
    QByteArray Record() const;
    /// Reads a record into the settings, field by field while each fits: the fields read
    /// take the new values, the others keep theirs. The bytes used; -1 without bytes.
    int SetRecord(const std::uint8_t *bytes, int length);
    int SetRecord(const QByteArray &bytes)
    {
        return SetRecord(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                         int(bytes.size()));
    }
    /// Whether the last SetRecord read every field of a whole record.
    bool LastRecordComplete() const { return m_bLastComplete; }

    QString m_strSenderName;
    QString m_strEmailAddress;
    QString m_strServer;
    QString m_strUserName;
    QString m_strPassword;
    int m_nPort = kDefaultPort;
    int m_nMaxRecipients = kDefaultMaxRecipients;
    bool m_bRememberPassword = false;

private:
    bool m_bLastComplete = true;
};

/// The settings text of `settings`: its record in the codec's characters.
void EncodeSmtpSettings(const CSmtpProp &settings, QString &out);
/// The codec's text of `bytes` (the Ascii85 variant of Corvalin/Boundary/Ascii85.h: no
/// markers, 'z' for four zero bytes, a final group unpadded) and the bytes of a text.
QByteArray SmtpCodecText(const QByteArray &bytes);
QByteArray SmtpCodecBytes(const QByteArray &text);

} // namespace kvx
