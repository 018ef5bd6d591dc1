#pragma once
// CImagePreview: the preview the picture-open dialog of "Fill Effects" shows beside its files:
// the worker reads the selected picture file (no larger than CImageListBox::kMaxPixels) and
// the window draws it into its client area with its proportions kept. A file that is no
// picture shows nothing.

#include "Panovex/FileDialogs/PreviewBase.h"

#include <QtGui/QImage>

namespace kvx {

class CImagePreview final : public CPreviewBase
{
    Q_OBJECT

public:
    explicit CImagePreview(QWidget *parent = nullptr);
    ~CImagePreview() override;

    /// The picture read, as the worker decoded it (null when none).
    QImage Picture() const;

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                    const PreviewTokenPtr &token) override;
};

} // namespace kvx
