#pragma once
// CZTPrintPreview: the print preview of a chart view. Its status text names the chart and the
// sub-chart beside the page text; the page setup can be changed while it is open (the preview
// is built again at once for the new page settings, the page shown kept where it still exists),
// and a page setup left through its Print button closes the preview and prints.

#include "Panovex/Preview/MFC6PreviewView.h"

#include <QtCore/QString>

namespace kvx {

class CZTPrintPreview : public CMFC6PreviewView
{
public:
    /// The page text's format: one page, then several (a line feed between them).
    static constexpr std::uint32_t kPageTextFormat = 12637;

    explicit CZTPrintPreview(QWidget *parent = nullptr);

    /// A new preview (what the chart view's preview entry makes).
    static CMFC6PreviewView *CreateObject(QWidget *parent);

    /// The view previewed, when it is a chart view.
    CZTView *GetZTView() const;
    /// Builds the preview again from the current printer and page settings: 1, or 0 when the
    /// view is no chart view or refuses to prepare printing.
    int Update();
    /// The page setup: OK rebuilds the preview, its Print button prints as Print does here.
    void OnPageSetup();
    bool OnCommand(std::uint32_t command) override;
    /// The page setup is offered when the view has one.
    bool SetPrintView(IPreviewPrintView *printView) override;
    /// The page text of `page` with `pagesDisplayed` pages shown; empty when the format has
    /// no such field.
    QString PageText(unsigned page, unsigned pagesDisplayed) const;
    /// The status text: the chart's name and ": " (when it has one), the sub-chart's name,
    /// ": " and the page text; empty when the chart view has no chart.
    QString StatusText(unsigned page, unsigned pagesDisplayed) const;

protected:
    void OnDisplayPageNumber(unsigned page, unsigned pagesDisplayed) override;

private:
    QString m_strPageDesc;
};

} // namespace kvx
