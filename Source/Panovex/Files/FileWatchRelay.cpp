#include "Panovex/Files/FileWatchRelay.h"

#include "Panovex/Files/FileWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace kvx {

namespace {

int fileWatchRelayType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

} // namespace

CFileWatchRelay::CFileWatchRelay(CFileWatch &watch)
    : m_watch(watch)
{}

CFileWatchRelay::~CFileWatchRelay() = default;

void CFileWatchRelay::Post(int id, unsigned int data, const QString &path,
                           const QPointer<QObject> &target, bool viaDocument)
{
    QEvent *wake = nullptr;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_pending.push_back({id, data, path, target, viaDocument});
        if (!m_wakePosted) {
            m_wakePosted = true;
            wake = new QEvent(QEvent::Type(fileWatchRelayType()));
        }
    }
    if (wake)
        QCoreApplication::postEvent(this, wake);
}

bool CFileWatchRelay::event(QEvent *event)
{
    {
        // The wake event was made under this lock: taking it orders what the worker wrote
        // before everything read here.
        const std::lock_guard<std::mutex> guard(m_lock);
    }
    if (event->type() != fileWatchRelayType())
        return QObject::event(event);
    Deliver();
    return true;
}

void CFileWatchRelay::Deliver()
{
    std::deque<SChange> changes;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        changes.swap(m_pending);
        m_wakePosted = false;
    }
    for (const SChange &change : changes) {
        if (QObject *target = m_watch.DeliveryTarget(change.id, change.target, change.viaDocument))
            QCoreApplication::postEvent(target,
                                        new CFileWatchNotice(change.data, change.id, change.path));
    }
}

} // namespace kvx
