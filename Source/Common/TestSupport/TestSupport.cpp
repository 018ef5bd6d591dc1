#include "TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <atomic>

namespace zt::test {

namespace {
QString &sandboxPath()
{
    static QString path;
    return path;
}
} // namespace

void setSandboxFolder(const QString &path) { sandboxPath() = path; }

QString sandboxFolder() { return sandboxPath(); }

QString makeTempFolder(const QString &hint)
{
    static std::atomic<int> counter{0};
    const QString path = QDir(sandboxFolder())
                             .filePath(QStringLiteral("%1-%2").arg(hint).arg(++counter));
    QDir().mkpath(path);
    return path;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

bool remakingWrittenSeeds() { return qEnvironmentVariableIsSet("ZT_REMAKE_WRITTEN_SEEDS"); }

ScopedEnv::ScopedEnv(const char *name, const QByteArray &value)
    : m_name(name)
    , m_saved(qgetenv(name))
    , m_wasSet(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (m_wasSet)
        qputenv(m_name, m_saved);
    else
        qunsetenv(m_name);
}

bool pumpEventsUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(2);
    }
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zt::test
