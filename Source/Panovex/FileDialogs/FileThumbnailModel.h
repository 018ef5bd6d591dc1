#pragma once
// CFileThumbnailModel: the file list of the file dialog as its views show it: the file-system
// model's rows, whose pictures show as thumbnails while thumbnails are on. Each picture file
// is read scaled down with QImageReader on a worker of the model's own pool, never on the
// user-interface thread; until its thumbnail is ready a file shows its ordinary icon. A
// file that is no picture keeps its icon. The model waits for its pool when it goes.

#include <QtCore/QHash>
#include <QtCore/QIdentityProxyModel>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtGui/QIcon>

#include <atomic>
#include <memory>

class QFileSystemModel;

namespace kvx {

class CFileThumbnailModel final : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int kThumbnailSide = 96;

    explicit CFileThumbnailModel(QFileSystemModel *source, QObject *parent = nullptr);
    ~CFileThumbnailModel() override;

    void SetThumbnails(bool on);
    bool IsThumbnails() const { return m_on; }
    /// The thumbnail made for `path`; null when none is ready.
    QImage Thumbnail(const QString &path) const;
    /// Thumbnail reads started so far.
    int ReadsStarted() const { return m_readsStarted; }

    QVariant data(const QModelIndex &index, int role) const override;

signals:
    /// A thumbnail of `path` is ready.
    void thumbnailReady(const QString &path);

private:
    void request(const QString &path) const;
    void take(const QString &path, const QImage &image);

    QFileSystemModel *m_files;
    bool m_on = false;
    mutable QHash<QString, QImage> m_thumbnails;
    mutable QSet<QString> m_requested;
    mutable int m_readsStarted = 0;
    mutable QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_alive;
};

} // namespace kvx
