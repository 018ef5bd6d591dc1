#include "Panovex/FileDialogs/ChartPreview.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectFileOperations.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Panovex/FileDialogs/PreviewReadHost.h"
#include "Panovex/FileDialogs/PreviewReadingLock.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Outputs/PreviewControlBitmap.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Outputs/ZTBitmap.h"

#include <QtGui/QPainter>

#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace kvx {

namespace {

/// The picture a file information record holds, as the preview control shows it; null when
/// it holds none.
QImage chartPreviewPicture(const CProjectFileInfo &info)
{
    const auto *stored = dynamic_cast<const CPreviewImage *>(info.preview.picture.Get());
    if (!stored || stored->Data().isEmpty())
        return {};
    const std::unique_ptr<CZTBitmap> bitmap = ExCreatePreviewBitmapOnHGlobal(stored->Data());
    return bitmap && !bitmap->IsNull() ? bitmap->GetImage() : QImage();
}

bool chartPreviewIsTemplate(const CProjectFileInfo &info)
{
    const auto fileType = std::int16_t(std::uint32_t(info.version) & 0xFFFF);
    return fileType > 0 && fileType % 4 == 2;
}

bool chartPreviewIsReadable(const CProjectFileInfo &info)
{
    return (info.flags & CProjectFileInfo::fsReadable) &&
           std::int16_t(std::uint32_t(info.version) & 0xFFFF) > 0;
}

/// A chart a read opened, and the host it was opened with: the chart is let go of first.
struct SChartPreviewOpened
{
    std::unique_ptr<CPreviewReadHost> host;
    XPtr<XProject> project;
    ~SChartPreviewOpened()
    {
        if (CProject *own = project ? ProjectObject(project.Get()) : nullptr)
            own->ClearHistory(true, true);
    }
};

/// Opens `file` into a new project of `opened`'s host, which keeps the project whatever the
/// result (a read that stopped part-way too); the read's result.
int chartPreviewOpen(SChartPreviewOpened &opened, const std::wstring &file)
{
    try {
        XProject *made = nullptr;
        const int created = XCreateProject(&made, opened.host.get(), false, nullptr);
        opened.project.Attach(made);
        CProject *project = made ? ProjectObject(made) : nullptr;
        if (!IsResultSuccess(created) || !project)
            return IsResultSuccess(created) ? prFailed : created;
        return OpenFileIntoNewProject(*project, file.c_str(), -1);
    } catch (const std::bad_alloc &) {
        return prCreationFailed;
    } catch (...) {
        return prFailed;
    }
}

class CChartPreviewContent final : public CPreviewContent
{
public:
    explicit CChartPreviewContent(QImage picture)
        : m_picture(std::move(picture))
    {}
    void Draw(QPainter &painter, const QSize &client) override
    {
        const QRect target = CChartPreview::DrawnRect(client, m_picture.size());
        painter.drawImage(target, m_picture);
    }
    const QImage &Picture() const { return m_picture; }

private:
    QImage m_picture;
};

} // namespace

CChartPreview::CChartPreview(XChartApp *app, QWidget *parent)
    : CPreviewBase(app, parent)
{}

CChartPreview::~CChartPreview()
{
    StopReading();
}

QImage CChartPreview::Bitmap() const
{
    const auto *content = dynamic_cast<const CChartPreviewContent *>(Content());
    return content ? content->Picture() : QImage();
}

QRect CChartPreview::DrawnRect(const QSize &client, const QSize &picture)
{
    if (picture.isEmpty())
        return {};
    const double scale = std::min(double(client.width()) / picture.width(),
                                  double(client.height()) / picture.height());
    int width = picture.width();
    int height = picture.height();
    if (scale < 1) {
        width = int(std::floor(picture.width() * scale + 0.5));
        height = int(std::floor(picture.height() * scale + 0.5));
    }
    return QRect((client.width() - width) / 2, (client.height() - height) / 2, width, height);
}

QImage CChartPreview::ReadPreview(XChartApp *app, const QString &path,
                                  const PreviewTokenPtr &token, std::shared_ptr<void> *opened)
{
    auto read = std::make_shared<SChartPreviewOpened>();
    read->host = std::make_unique<CPreviewReadHost>(app, token);
    CPreviewReadHost &host = *read->host;
    // Handed on, or let go of here (after the reading lock), however the read ends.
    struct SHandOn
    {
        std::shared_ptr<SChartPreviewOpened> &read;
        std::shared_ptr<void> *opened;
        ~SHandOn()
        {
            if (opened && read->project)
                *opened = std::move(read);
        }
    } handOn{read, opened};
    const CPreviewReadingLock lock(host.GetTemplateReadingMutex(), token);
    if (!lock.IsHeld())
        return {};
    const std::wstring file = path.toStdWString();
    CProjectFileInfo info;
    if (XGetProjectFileInfo(&info, file.c_str(), CProjectFileInfo::frPreview) != 0)
        return {};
    if (!chartPreviewIsTemplate(info) && !chartPreviewIsReadable(info))
        return {};
    if (!info.preview.IsEmpty())
        return chartPreviewPicture(info);
    if ((info.flags & CProjectFileInfo::fiPasswordProtected) || host.IsCancelled())
        return {};

    const int result = chartPreviewOpen(*read, file);
    CProject *own = read->project ? ProjectObject(read->project.Get()) : nullptr;
    if (!IsResultSuccess(result) || !own || host.IsCancelled())
        return {};
    CProjectFileInfo fresh;
    {
        // The layout and drawing of the fresh preview stop between boxes with the token.
        const CPreviewToken unset;
        const CChartStopRequest::CScope stop(token ? token->Flag() : unset.Flag());
        own->FileInfo().GetFileInfo(fresh,
                                    CProjectFileInfo::frPreview | CProjectFileInfo::frFreshPreview);
    }
    return host.IsCancelled() ? QImage() : chartPreviewPicture(fresh);
}

std::unique_ptr<CPreviewContent> CChartPreview::LoadFileAction(const QString &path,
                                                               const PreviewTokenPtr &token)
{
    std::shared_ptr<void> opened;
    QImage picture = ReadPreview(App(), path, token, &opened);
    LetGoAfterRead(std::move(opened));
    // Laying the chart out for a fresh preview may have made this thread's rich-text editor.
    CRichHelper::ReleaseRichEdit();
    if (picture.isNull())
        return nullptr;
    return std::make_unique<CChartPreviewContent>(std::move(picture));
}

} // namespace kvx
