#pragma once
// SendEmailSProcess: hands a message to the mail-sending program "postrel" of the program's
// folder, which is not part of this system and sends it through the user's mail client or an
// SMTP server. The message goes whole on the program's standard input, never on its command
// line: a 32-bit length word (the block's length + 4), then the block, all numbers
// little-endian, every text a 32-bit count of UTF-16 units and the units, every list a 32-bit
// count and its texts:
//   To, Cc, Bcc, attachment paths, attachment names (lists), subject, body, extra text
//   (texts), send mode (32 bits: 0 the mail client, 1 the SMTP server), a flag byte, and the
//   settings text of the mail server (CSmtpProp's, through EncodeSmtpSettings).
// The call does not wait for the program; it answers whether the program was started and
// took the block. The message's temporary files (not part of the block) are removed when the
// program has ended, or at once when it could not be started.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class QWidget;

namespace kvx {

namespace nmMail {
inline constexpr std::uint32_t kSent = 0;
inline constexpr std::uint32_t kFailed = 0x80004005u;
inline constexpr const char *kProgramName = "postrel";
inline constexpr int kSendThroughClient = 0;
inline constexpr int kSendThroughSmtp = 1;
} // namespace nmMail

struct SMailMessage
{
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QStringList attachments;
    QStringList attachmentNames;
    QString subject;
    QString body;
    QString extra;
    int sendMode = nmMail::kSendThroughSmtp;
    bool flag = false;
    QString settings;
    /// Files of the caller's that go once the program has read the message (its exit).
    QStringList temporaryFiles;
};

/// The block of `message` (without the length word).
QByteArray MailMessageBlock(const SMailMessage &message);
/// The mail-sending program of `programFolder` (the running program's folder when empty).
QString MailProgramPath(const QString &programFolder = {});

/// The long form: the whole message.
std::uint32_t SendEmailSProcess(QWidget *owner, const SMailMessage &message,
                                const QString &programFolder = {});
/// The short form: one recipient, an attachment and its name only when given.
std::uint32_t SendEmailSProcess(QWidget *owner, const QString &recipient, const QString &subject,
                                const QString &body, const QString *attachment,
                                const QString *attachmentName, const QString &extra,
                                QString *error, int sendMode, bool flag, const QString &settings,
                                const QString &programFolder = {});

} // namespace kvx
