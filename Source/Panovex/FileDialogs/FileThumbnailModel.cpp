#include "Panovex/FileDialogs/FileThumbnailModel.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QImageReader>
#include <QtGui/QFileSystemModel>

namespace kvx {

CFileThumbnailModel::CFileThumbnailModel(QFileSystemModel *source, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_files(source)
    , m_alive(std::make_shared<std::atomic<bool>>(true))
{
    m_pool.setMaxThreadCount(2);
    setSourceModel(source);
}

CFileThumbnailModel::~CFileThumbnailModel()
{
    m_alive->store(false);
    m_pool.clear();
    m_pool.waitForDone();
}

void CFileThumbnailModel::SetThumbnails(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (rowCount() > 0)
        emit layoutChanged();
}

QImage CFileThumbnailModel::Thumbnail(const QString &path) const
{
    return m_thumbnails.value(path);
}

QVariant CFileThumbnailModel::data(const QModelIndex &index, int role) const
{
    if (m_on && role == Qt::DecorationRole && index.column() == 0) {
        const QString path = m_files->filePath(mapToSource(index));
        const auto found = m_thumbnails.constFind(path);
        if (found != m_thumbnails.constEnd())
            return QIcon(QPixmap::fromImage(*found));
        if (!m_files->isDir(mapToSource(index)))
            request(path);
    }
    return QIdentityProxyModel::data(index, role);
}

void CFileThumbnailModel::request(const QString &path) const
{
    if (m_requested.contains(path))
        return;
    m_requested.insert(path);
    ++m_readsStarted;
    auto *self = const_cast<CFileThumbnailModel *>(this);
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    m_pool.start([self, alive, path] {
        if (!alive->load())
            return;
        QImageReader reader(path);
        QImage image;
        if (reader.canRead()) {
            QSize size = reader.size();
            if (size.isValid() && (size.width() > kThumbnailSide || size.height() > kThumbnailSide))
                reader.setScaledSize(size.scaled(kThumbnailSide, kThumbnailSide,
                                                 Qt::KeepAspectRatio));
            image = reader.read();
        }
        if (image.isNull() || !alive->load())
            return;
        // The model waits for its pool before it goes, so it is there to receive this.
        QMetaObject::invokeMethod(self, [self, path, image] { self->take(path, image); },
                                  Qt::QueuedConnection);
    });
}

void CFileThumbnailModel::take(const QString &path, const QImage &image)
{
    m_thumbnails.insert(path, image);
    const QModelIndex source = m_files->index(path);
    if (source.isValid()) {
        const QModelIndex shown = mapFromSource(source);
        emit dataChanged(shown, shown, {Qt::DecorationRole});
    }
    emit thumbnailReady(path);
}

} // namespace kvx
