#pragma once
// The notice the folder watcher posts to a window whose file or folder changed on disk: an
// event of the registered type `CFileWatch::m_msgFileWatchNotify` carrying the caller's value,
// the item's id and a copy of the item's path. A window that has just added an item commonly
// posts itself an empty notice (value 0, id 0, no path) to refresh at once; receivers accept
// it. The notice owns its path, so a removal of the item before the notice is handled frees
// nothing the receiver reads.

#include <QtCore/QEvent>
#include <QtCore/QString>

class QObject;

namespace kvx {

class CFileWatchNotice final : public QEvent
{
public:
    /// An empty notice (the self-posted refresh).
    CFileWatchNotice();
    CFileWatchNotice(unsigned int data, int id, QString path);
    ~CFileWatchNotice() override;

    /// The caller's value given at registration.
    unsigned int Data() const { return m_data; }
    /// The id of the item that changed; 0 for an empty notice.
    int Id() const { return m_id; }
    /// The item's path as it was registered; empty for an empty notice.
    const QString &Path() const { return m_path; }
    bool IsEmpty() const { return m_id == 0; }

private:
    unsigned int m_data = 0;
    int m_id = 0;
    QString m_path;
};

/// What the folder watcher tells instead of a window: a document, told through its first view.
/// The document base implements it; a document removes its items before it goes.
class IFileWatchDocument
{
public:
    virtual ~IFileWatchDocument() = default;
    /// The document's first view, or null when it has none.
    virtual QObject *FileWatchView() = 0;
};

} // namespace kvx
