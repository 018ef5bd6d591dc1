#include "Widgora/Backgrounds/ImageListBox.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace kvx {

namespace {

QImage readThumbnail(QImageReader &reader, QSize size)
{
    // A picture's size is read from its header before anything is decoded.
    reader.setAllocationLimit(int(CImageListBox::kMaxPixels * 4 / (1024 * 1024)));
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() ||
        qint64(full.width()) * full.height() > CImageListBox::kMaxPixels)
        return {};
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    QImage cell(size, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    painter.drawImage((size.width() - image.width()) / 2, (size.height() - image.height()) / 2,
                      image);
    return cell;
}

} // namespace

CImageListBox::CImageListBox(QWidget *parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(m_thumbnail);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_quiet && m_onSelect)
            m_onSelect();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) {
        if (m_onActivate)
            m_onActivate();
    });
}

CImageListBox::~CImageListBox() = default;

QImage CImageListBox::thumbnail(const QString &path, QSize size)
{
    QImageReader reader(path);
    return readThumbnail(reader, size);
}

QImage CImageListBox::thumbnailOf(const QByteArray &bytes, QSize size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return readThumbnail(reader, size);
}

void CImageListBox::focusInEvent(QFocusEvent *event)
{
    const int before = currentRow();
    m_quiet = true;
    QListWidget::focusInEvent(event);
    if (currentRow() != before)
        setCurrentRow(before);
    m_quiet = false;
}

int CImageListBox::fill(const QString &folder, const QString &wildcard, QSize thumbnailSize)
{
    m_thumbnail = thumbnailSize;
    setIconSize(thumbnailSize);
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({wildcard}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    int added = 0;
    for (const QString &name : names)
        if (addEntry(QDir::toNativeSeparators(dir.absoluteFilePath(name))) >= 0)
            ++added;
    return added;
}

int CImageListBox::addEntry(const QString &path)
{
    const QImage image = thumbnail(path, m_thumbnail);
    if (image.isNull())
        return -1;
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString());
    item->setData(Qt::UserRole, path);
    item->setToolTip(QFileInfo(path).completeBaseName());
    item->setSizeHint(m_thumbnail + QSize(8, 8));
    addItem(item);
    return count() - 1;
}

void CImageListBox::deleteEntry(int index)
{
    m_quiet = true;
    delete takeItem(index);
    m_quiet = false;
}

int CImageListBox::findExact(const QString &text) const
{
    for (int index = 0; index < count(); ++index)
        if (item(index)->data(Qt::UserRole).toString() == text)
            return index;
    return -1;
}

void CImageListBox::selectEntry(int index)
{
    m_quiet = true;
    setCurrentRow(index);
    m_quiet = false;
}

int CImageListBox::selectedIndex() const
{
    return currentRow();
}

QString CImageListBox::entryText(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(Qt::UserRole).toString() : QString();
}

} // namespace kvx
