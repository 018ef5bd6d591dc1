#include "Widgora/Backgrounds/ImagePreview.h"

#include "Widgora/Backgrounds/ImageListBox.h"

#include <QtGui/QImageReader>
#include <QtGui/QPainter>

namespace kvx {

namespace {

class CImageContent final : public CPreviewContent
{
public:
    explicit CImageContent(QImage image)
        : m_image(std::move(image))
    {}
    void Draw(QPainter &painter, const QSize &client) override
    {
        if (m_image.isNull() || client.isEmpty())
            return;
        const QSize fitted = m_image.size().scaled(client, Qt::KeepAspectRatio);
        const QRect target((client.width() - fitted.width()) / 2,
                           (client.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace

CImagePreview::CImagePreview(QWidget *parent)
    : CPreviewBase(nullptr, parent)
{
    setObjectName(QStringLiteral("imagePreview"));
}

CImagePreview::~CImagePreview()
{
    StopReading();
}

QImage CImagePreview::Picture() const
{
    const auto *content = dynamic_cast<const CImageContent *>(Content());
    return content ? content->image() : QImage();
}

std::unique_ptr<CPreviewContent> CImagePreview::LoadFileAction(const QString &path,
                                                               const PreviewTokenPtr &)
{
    // Read at most at the size of a large screen: the preview is small.
    QImage image = CImageListBox::thumbnail(path, QSize(1024, 1024));
    if (image.isNull())
        return nullptr;
    return std::make_unique<CImageContent>(std::move(image));
}

} // namespace kvx
