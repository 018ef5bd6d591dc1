#include "Platform/Secrets/SecretStore.h"

#include "Platform/Secrets/KeyFileSeal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <qt6keychain/keychain.h>

#include <pwd.h>
#include <unistd.h>

namespace zt::platform {
namespace {

/// Runs the job and waits for it at most `timeoutMs`. True when it finished in time; a job
/// that did not is left to delete itself when it ends.
bool awaitJob(QKeychain::Job *job, int timeoutMs)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
    return finished;
}

QString jobNote(const QKeychain::Job &job)
{
    return QStringLiteral("The keyring answered: %1").arg(job.errorString());
}

} // namespace

SecretStore::SecretStore(QString service, QString keyPath, int timeoutMs)
    : m_service(std::move(service)),
      m_keyPath(keyPath.isEmpty() ? KeyFileSeal::defaultKeyPath() : std::move(keyPath)),
      m_timeoutMs(timeoutMs)
{
}

QString SecretStore::account()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(geteuid());
}

QString SecretStore::keyringKey(const QString &name)
{
    return name + QLatin1Char('/') + account();
}

SSecretResult SecretStore::store(const QString &name, const QByteArray &secret) const
{
    SSecretResult result;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(keyringKey(name));
    job->setTextData(QString::fromUtf8(secret));
    if (awaitJob(job, m_timeoutMs)) {
        const bool stored = job->error() == QKeychain::NoError;
        if (!stored)
            result.note = jobNote(*job);
        delete job;
        if (stored) {
            result.place = ESecretPlace::Keyring;
            return result;
        }
    } else {
        result.note = QStringLiteral("The keyring did not answer within %1 ms.").arg(m_timeoutMs);
    }
    QString error;
    result.sealed = KeyFileSeal(m_keyPath).seal(name, secret, &error);
    if (result.sealed.isEmpty()) {
        result.note += QLatin1Char(' ') + error;
        return result;
    }
    result.place = ESecretPlace::KeyFile;
    return result;
}

SSecretResult SecretStore::read(const QString &name, const QByteArray &sealed) const
{
    SSecretResult result;
    if (!sealed.isEmpty()) {
        if (KeyFileSeal(m_keyPath).unseal(name, sealed, &result.secret, &result.note))
            result.place = ESecretPlace::KeyFile;
        return result;
    }
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(keyringKey(name));
    if (!awaitJob(job, m_timeoutMs)) {
        result.note = QStringLiteral("The keyring did not answer within %1 ms.").arg(m_timeoutMs);
        return result;
    }
    if (job->error() == QKeychain::NoError) {
        result.secret = job->textData().toUtf8();
        result.place = ESecretPlace::Keyring;
    } else {
        result.note = jobNote(*job);
    }
    delete job;
    return result;
}

void SecretStore::remove(const QString &name) const
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(keyringKey(name));
    if (awaitJob(job, m_timeoutMs))
        delete job;
}

} // namespace zt::platform
