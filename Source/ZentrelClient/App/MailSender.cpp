#include "ZentrelClient/App/MailSender.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace kvx {
namespace {

void mailAppend32(QByteArray &block, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block.append(char(value >> (8 * i)));
}

void mailAppendText(QByteArray &block, const QString &text)
{
    mailAppend32(block, std::uint32_t(text.size()));
    block.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

void mailAppendList(QByteArray &block, const QStringList &list)
{
    mailAppend32(block, std::uint32_t(list.size()));
    for (const QString &text : list)
        mailAppendText(block, text);
}

void mailRemoveFiles(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

qsizetype mailTextSize(const QString &text)
{
    return 4 + 2 * text.size();
}

qsizetype mailListSize(const QStringList &list)
{
    qsizetype size = 4;
    for (const QString &text : list)
        size += mailTextSize(text);
    return size;
}

} // namespace

QByteArray MailMessageBlock(const SMailMessage &m)
{
    const qsizetype size = mailListSize(m.to) + mailListSize(m.cc) + mailListSize(m.bcc) +
                           mailListSize(m.attachments) + mailListSize(m.attachmentNames) +
                           mailTextSize(m.subject) + mailTextSize(m.body) +
                           mailTextSize(m.extra) + 4 + 1 + mailTextSize(m.settings);
    QByteArray block;
    block.reserve(size);
    mailAppendList(block, m.to);
    mailAppendList(block, m.cc);
    mailAppendList(block, m.bcc);
    mailAppendList(block, m.attachments);
    mailAppendList(block, m.attachmentNames);
    mailAppendText(block, m.subject);
    mailAppendText(block, m.body);
    mailAppendText(block, m.extra);
    mailAppend32(block, std::uint32_t(m.sendMode));
    block.append(char(m.flag ? 1 : 0));
    mailAppendText(block, m.settings);
    return block;
}

QString MailProgramPath(const QString &programFolder)
{
    QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String(nmMail::kProgramName);
}

std::uint32_t SendEmailSProcess(QWidget *, const SMailMessage &message,
                                const QString &programFolder)
{
    const QString program = MailProgramPath(programFolder);
    if (!QFileInfo(program).isExecutable()) {
        mailRemoveFiles(message.temporaryFiles);
        return nmMail::kFailed;
    }
    const QByteArray block = MailMessageBlock(message);
    QByteArray input;
    mailAppend32(input, std::uint32_t(block.size() + 4));
    input += block;
    // The program runs on by itself: the process object goes when it ends.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QStringList files = message.temporaryFiles;
    QObject::connect(process, &QProcess::finished, process, [process, files] {
        mailRemoveFiles(files);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, files](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             mailRemoveFiles(files);
                             process->deleteLater();
                         }
                     });
    process->start(program, {});
    if (!process->waitForStarted(10000)) {
        mailRemoveFiles(files);
        return nmMail::kFailed;
    }
    // The block goes whole before the call returns (the program reads it at its own pace).
    process->write(input);
    while (process->bytesToWrite() > 0 && process->waitForBytesWritten(10000)) {
    }
    process->closeWriteChannel();
    return nmMail::kSent;
}

std::uint32_t SendEmailSProcess(QWidget *owner, const QString &recipient, const QString &subject,
                                const QString &body, const QString *attachment,
                                const QString *attachmentName, const QString &extra, QString *,
                                int sendMode, bool flag, const QString &settings,
                                const QString &programFolder)
{
    SMailMessage message;
    message.to = QStringList{recipient};
    if (attachment)
        message.attachments.append(*attachment);
    if (attachmentName)
        message.attachmentNames.append(*attachmentName);
    message.subject = subject;
    message.body = body;
    message.extra = extra;
    message.sendMode = sendMode;
    message.flag = flag;
    message.settings = settings;
    return SendEmailSProcess(owner, message, programFolder);
}

} // namespace kvx
