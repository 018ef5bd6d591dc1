#include "Panovex/Printing/LinkDocumentPrinter.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QProcess>
#include <QtCore/QUrl>

namespace kvx::nmPrintLinks {

namespace {

/// How long one hand-over to the print system may take.
constexpr int linkPrinterTimeoutMs = 30000;

/// Whether `text` begins with a scheme ("word:") other than a drive letter.
bool linkPrinterHasScheme(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

CLinkDocumentPrinter::CLinkDocumentPrinter(QString chartFolder, QString printerName)
    : m_chartFolder(std::move(chartFolder))
    , m_printerName(std::move(printerName))
{
}

QString CLinkDocumentPrinter::LocalDocument(const QString &link, const QString &chartFolder)
{
    if (link.isEmpty() || link.contains(QChar(0)))
        return {};
    QString path;
    if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(link);
        if (!url.isValid() || !url.isLocalFile())
            return {};
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return {};
        path = url.path();
    } else if (link.startsWith(QLatin1String("//")) || link.startsWith(QLatin1String("\\\\"))) {
        return {}; // a network path
    } else if (linkPrinterHasScheme(link)) {
        return {}; // a web or other address
    } else if (QDir::isAbsolutePath(link)) {
        path = link;
    } else {
        if (chartFolder.isEmpty())
            return {};
        path = QDir(chartFolder).filePath(link);
    }
    if (path.startsWith(QLatin1String("//")))
        return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QFileInfo resolved(target);
    constexpr QFile::Permissions execute =
        QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (!resolved.isFile() || (resolved.permissions() & execute))
        return {};
    return target;
}

bool CLinkDocumentPrinter::IsPrintableKind(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QString name = type.name();
    return name == QLatin1String("application/pdf") ||
           name == QLatin1String("application/postscript") ||
           name.startsWith(QLatin1String("image/")) || name == QLatin1String("text/plain");
}

bool CLinkDocumentPrinter::PrintLink(const QString &link)
{
    const QString path = LocalDocument(link, m_chartFolder);
    if (path.isEmpty() || !IsPrintableKind(path)) {
        skip(link);
        return false;
    }
    QStringList arguments;
    if (!m_printerName.isEmpty())
        arguments << QStringLiteral("-d") << m_printerName;
    arguments << QStringLiteral("--") << path;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Program(), arguments, QIODevice::ReadOnly);
    const bool printed = process.waitForStarted(linkPrinterTimeoutMs) &&
                         process.waitForFinished(linkPrinterTimeoutMs) &&
                         process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    if (!printed)
        skip(link);
    return printed;
}

QStringList CLinkDocumentPrinter::Skipped() const
{
    std::lock_guard lock(m_mutex);
    return m_skipped;
}

void CLinkDocumentPrinter::skip(const QString &link)
{
    std::lock_guard lock(m_mutex);
    if (!m_skipped.contains(link))
        m_skipped << link;
}

} // namespace kvx::nmPrintLinks
