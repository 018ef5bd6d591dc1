#pragma once
// CFileWatchRelay: the folder watcher's post office on the thread that owns the watcher. The
// worker posts it what changed (never to a window directly, since a window may go on the
// owner's thread at any time); the relay, on the owner's thread, finds the item's target
// while it is sure to be alive and posts the notice to it. Deleting the relay (with the
// watcher) drops what is still on its way.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace kvx {

class CFileWatch;

class CFileWatchRelay final : public QObject
{
public:
    explicit CFileWatchRelay(CFileWatch &watch);
    ~CFileWatchRelay() override;

    /// From the worker: a change of item `id` for `target` (its window, or none when the item
    /// tells a document).
    void Post(int id, unsigned int data, const QString &path, const QPointer<QObject> &target,
              bool viaDocument);

protected:
    bool event(QEvent *event) override;

private:
    CFileWatch &m_watch;
};

} // namespace kvx
