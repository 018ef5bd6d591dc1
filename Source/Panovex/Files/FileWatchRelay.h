#pragma once
// CFileWatchRelay: the folder watcher's post office on the thread that owns the watcher. The
// worker hands it what changed (never to a window directly, since a window may go on the
// owner's thread at any time): the changes wait in a list under the relay's own lock, and one
// wake event at a time tells the owner's thread to take them. There the relay finds each
// item's target while it is sure to be alive and posts the notice to it. Deleting the relay
// (with the watcher) drops what is still on its way.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <deque>
#include <mutex>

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
    struct SChange
    {
        int id;
        unsigned int data;
        QString path;
        QPointer<QObject> target;
        bool viaDocument;
    };
    /// On the owner's thread: posts the notices of every change waiting.
    void Deliver();

    CFileWatch &m_watch;
    std::mutex m_lock;
    std::deque<SChange> m_pending;
    bool m_wakePosted = false;
};

} // namespace kvx
