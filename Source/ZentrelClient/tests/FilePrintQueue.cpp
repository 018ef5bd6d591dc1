#include "ZentrelClient/tests/FilePrintQueue.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <unistd.h>

#include <utility>

namespace kvx::test {
namespace {

/// The printer's description: PDF in, A4 and Letter paper, one filter that copies the job.
constexpr const char *kQueuePrinterDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZTFILE.PPD"
*Manufacturer: "Zentrel"
*Product: "(Zentrel file queue)"
*ModelName: "Zentrel file queue"
*ShortNickName: "Zentrel file queue"
*NickName: "Zentrel file queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 zentrel-pdf-copy"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

/// The filter: the job's file (its sixth argument), else its standard input, as it came.
constexpr const char *kQueueCopyFilter = "#!/bin/sh\n"
                                         "if [ -n \"$6\" ]; then exec cat \"$6\"; fi\n"
                                         "exec cat\n";

bool queueWriteText(const QString &path, const QString &text, QFileDevice::Permissions permissions)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size() && out.setPermissions(permissions);
}

constexpr QFileDevice::Permissions kQueueReadable = QFileDevice::ReadOwner |
                                                    QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
/// A folder or a program the scheduler's filter user may enter or run but not change.
constexpr QFileDevice::Permissions kQueueOpen =
    kQueueReadable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

} // namespace

CFilePrintQueue::CFilePrintQueue()
{
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty()) {
        m_why = QStringLiteral("cupsd is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    if (!m_folder.isValid()) {
        m_why = QStringLiteral("no folder for the scheduler");
        return;
    }
    WriteSetUp();
    if (!m_why.isEmpty())
        return;
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    m_scheduler.start(program,
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       m_folder.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                       m_folder.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_scheduler.waitForStarted(20000))
        m_why = QStringLiteral("cupsd did not start: ") + m_scheduler.errorString();
}

CFilePrintQueue::~CFilePrintQueue()
{
    if (m_scheduler.state() == QProcess::NotRunning)
        return;
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(10000)) {
        m_scheduler.kill();
        m_scheduler.waitForFinished(10000);
    }
}

void CFilePrintQueue::WriteSetUp()
{
    QDir root(m_folder.path());
    for (const char *folder : {"spool/tmp", "cache", "state", "log", "ppd", "bin/filter", "out"}) {
        if (!root.mkpath(QString::fromLatin1(folder))) {
            m_why = QStringLiteral("cannot make ") + QString::fromLatin1(folder);
            return;
        }
    }
    // The filter runs as the scheduler's filter user: it must reach its program.
    for (const QString &folder : {root.path(), root.filePath(QStringLiteral("bin")),
                                  root.filePath(QStringLiteral("bin/filter"))})
        QFile::setPermissions(folder, kQueueOpen);
    // What the scheduler runs besides the filter comes from the system's installation.
    for (const char *part : {"daemon", "backend", "notifier"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(part),
                    root.filePath(QStringLiteral("bin/") + QString::fromLatin1(part)));
    const QString path = root.path();
    const QString files =
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                       "CacheDir %1/cache\nStateDir %1/state\nServerBin %1/bin\n"
                       "DataDir /usr/share/cups\nAccessLog %1/log/access_log\n"
                       "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                       "Printcap %1/printcap\nFileDevice Yes\n")
            .arg(path) +
        (::geteuid() == 0 ? QStringLiteral("User lp\nGroup lp\nSystemGroup root\n") : QString());
    const QString daemon = QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\n"
                                          "WebInterface No\nDefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n<Policy default>\n  <Limit All>\n"
                                          "    Order deny,allow\n    Allow all\n  </Limit>\n"
                                          "</Policy>\n")
                               .arg(Socket());
    QString queues;
    const std::pair<const char *, const char *> kinds[] = {{kDefaultQueue, "DefaultPrinter"},
                                                           {kOtherQueue, "Printer"}};
    for (const auto &[queue, kind] : kinds)
        queues +=
            QStringLiteral("<%1 %2>\nInfo Zentrel file queue\nDeviceURI file://%3\n"
                           "State Idle\nAccepting Yes\nShared No\n</%1>\n")
                .arg(QString::fromLatin1(kind), QString::fromLatin1(queue), OutputFile(queue));
    const bool written =
        queueWriteText(root.filePath(QStringLiteral("cups-files.conf")), files, kQueueReadable) &&
        queueWriteText(root.filePath(QStringLiteral("cupsd.conf")), daemon, kQueueReadable) &&
        queueWriteText(root.filePath(QStringLiteral("printers.conf")), queues, kQueueReadable) &&
        queueWriteText(
            root.filePath(QStringLiteral("ppd/%1.ppd").arg(QString::fromLatin1(kDefaultQueue))),
            QString::fromLatin1(kQueuePrinterDescription), kQueueReadable) &&
        queueWriteText(
            root.filePath(QStringLiteral("ppd/%1.ppd").arg(QString::fromLatin1(kOtherQueue))),
            QString::fromLatin1(kQueuePrinterDescription), kQueueReadable) &&
        queueWriteText(root.filePath(QStringLiteral("bin/filter/zentrel-pdf-copy")),
                       QString::fromLatin1(kQueueCopyFilter), kQueueOpen);
    if (!written)
        m_why = QStringLiteral("cannot write the scheduler's set-up in ") + path;
}

QString CFilePrintQueue::Ask(const QStringList &arguments)
{
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    lpstat.setProcessEnvironment(environment);
    lpstat.start(QStringLiteral("lpstat"), arguments);
    if (!lpstat.waitForFinished(20000) || lpstat.exitStatus() != QProcess::NormalExit ||
        lpstat.exitCode() != 0)
        return {};
    const QString said = QString::fromUtf8(lpstat.readAllStandardOutput());
    return said.isEmpty() ? QStringLiteral(" ") : said;
}

bool CFilePrintQueue::Started(QString *why)
{
    QElapsedTimer clock;
    clock.start();
    while (m_why.isEmpty() && clock.elapsed() < 30000) {
        if (m_scheduler.state() == QProcess::NotRunning) {
            m_why = QStringLiteral("cupsd ended: ") +
                    QString::fromLocal8Bit(m_scheduler.readAll()) +
                    QStringLiteral(" (see %1/log/error_log)").arg(m_folder.path());
            break;
        }
        if (Ask({QStringLiteral("-d")}).contains(QString::fromLatin1(kDefaultQueue)))
            return true;
        QThread::msleep(100);
    }
    if (m_why.isEmpty())
        m_why = QStringLiteral("cupsd does not answer on ") + Socket();
    if (why)
        *why = m_why;
    return false;
}

bool CFilePrintQueue::WaitForJobsDone(const char *queue, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QString pending =
            Ask({QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")});
        if (pending == QLatin1String(" ") && QFileInfo(OutputFile(queue)).size() > 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

int CFilePrintQueue::JobCount(const char *queue)
{
    const QString jobs = Ask({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"),
                              QString::fromLatin1(queue)})
                             .trimmed();
    return jobs.isEmpty() ? 0 : int(jobs.split(QLatin1Char('\n')).size());
}

} // namespace kvx::test
