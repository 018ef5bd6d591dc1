#pragma once
// CTemplatePreview: the preview of a template file: the worker opens the template, builds a
// chart of its current sub-chart and lays it out, with the project style's symbols switched
// off in the opened copy (the file is not changed); the window draws that chart scaled to fit
// with its aspect ratio kept, on the button-shadow colour. A protected template, or one that
// is not readable or of an unsupported version, shows nothing. The worker looks at its token
// between its steps and the engine's readers through the reading host.

#include "Panovex/FileDialogs/PreviewBase.h"

namespace kvx {

class CTessarin;

class CTemplatePreview final : public CPreviewBase
{
    Q_OBJECT

public:
    explicit CTemplatePreview(XChartApp *app, QWidget *parent = nullptr);
    ~CTemplatePreview() override;

    /// The chart shown; null when there is none.
    CTessarin *Chart() const;

protected:
    std::unique_ptr<CPreviewContent> LoadFileAction(const QString &path,
                                                    const PreviewTokenPtr &token) override;

private:
    std::unique_ptr<CPreviewContent> readTemplate(const QString &path,
                                                  const PreviewTokenPtr &token);
};

} // namespace kvx
