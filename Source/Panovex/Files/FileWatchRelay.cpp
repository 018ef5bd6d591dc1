#include "Panovex/Files/FileWatchRelay.h"

#include "Panovex/Files/FileWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <utility>

namespace kvx {

namespace {

int fileWatchRelayType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

/// What the worker posts the relay.
class CFileWatchChange final : public QEvent
{
public:
    CFileWatchChange(int id, unsigned int data, QString path, QPointer<QObject> target,
                     bool viaDocument)
        : QEvent(QEvent::Type(fileWatchRelayType()))
        , id(id)
        , data(data)
        , path(std::move(path))
        , target(std::move(target))
        , viaDocument(viaDocument)
    {}
    int id;
    unsigned int data;
    QString path;
    QPointer<QObject> target;
    bool viaDocument;
};

} // namespace

CFileWatchRelay::CFileWatchRelay(CFileWatch &watch)
    : m_watch(watch)
{}

CFileWatchRelay::~CFileWatchRelay() = default;

void CFileWatchRelay::Post(int id, unsigned int data, const QString &path,
                           const QPointer<QObject> &target, bool viaDocument)
{
    QCoreApplication::postEvent(this, new CFileWatchChange(id, data, path, target, viaDocument));
}

bool CFileWatchRelay::event(QEvent *event)
{
    if (event->type() != fileWatchRelayType())
        return QObject::event(event);
    auto *change = static_cast<CFileWatchChange *>(event);
    if (QObject *target = m_watch.DeliveryTarget(change->id, change->target, change->viaDocument))
        QCoreApplication::postEvent(target,
                                    new CFileWatchNotice(change->data, change->id, change->path));
    return true;
}

} // namespace kvx
