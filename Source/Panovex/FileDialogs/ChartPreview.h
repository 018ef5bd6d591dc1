#pragma once
// CChartPreview: the preview of a chart file by its stored preview picture, scaled down to fit
// the window (never enlarged) and centred. A file without a stored preview is opened (unless
// it is password-protected) and its preview made afresh; a template file is admitted by the
// template test alone. The read stops between its steps, inside the engine's readers and in
// the chart library's layout and drawing of the fresh preview when the preview's token is
// set. An opened chart is let go of after the read has been counted ended.

#include "Panovex/FileDialogs/PreviewBase.h"

#include <QtGui/QImage>

namespace kvx {

class CChartPreview final : public CPreviewBase
{
    Q_OBJECT

public:
    explicit CChartPreview(XChartApp *app, QWidget *parent = nullptr);
    ~CChartPreview() override;

    /// The shown picture; null when there is none.
    QImage Bitmap() const;
    /// Where a picture of `picture` is drawn in a window of `client`: its own size when it
    /// fits, else shrunk to fit both ways (rounded half up), centred.
    static QRect DrawnRect(const QSize &client, const QSize &picture);

    /// The picture of `path` as the worker reads it; null when there is nothing to show. A
    /// chart opened to make the picture goes to `opened` when given (to be let go of later),
    /// else it is let go of before this returns.
    static QImage ReadPreview(XChartApp *app, const QString &path, const PreviewTokenPtr &token,
                              std::shared_ptr<void> *opened = nullptr);

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                    const PreviewTokenPtr &token) override;
};

} // namespace kvx
