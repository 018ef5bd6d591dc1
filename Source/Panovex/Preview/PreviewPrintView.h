#pragma once
// IPreviewPrintView: the view a print preview shows, as the preview asks it: to lay out its
// book for a printer (the pages it has), to put the printer on the paper of a page, to draw a
// page through its own print loop, to show its page setup, and to end the preview. The
// extended chart view answers it.

class QPainter;
class QPrinter;

namespace kvx {

class CMFC6PreviewView;
class CZTView;

/// The page facts of a preview: the book's first and last page, the page to show first and
/// the number of pages to show side by side (0: the application's default).
struct CPreviewInfo
{
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0;
    unsigned m_nCurPage = 1;
    unsigned m_nNumPreviewPages = 0;
};

class IPreviewPrintView
{
public:
    virtual ~IPreviewPrintView() = default;

    /// The view as a chart view; null when it is none.
    virtual CZTView *PreviewChartView() = 0;
    /// Lays the book out for `printer` and fills the pages of `info`; false refuses the
    /// preview (nothing to show).
    virtual bool OnPreparePreview(QPrinter &printer, CPreviewInfo &info) = 0;
    /// Puts `printer` on the paper page `page` (from 1) is drawn on.
    virtual void OnPreviewPage(QPrinter &printer, unsigned page) = 0;
    /// Draws page `page` through the view's print loop onto `painter`, whose device is the
    /// printable area of the page at its own resolution.
    virtual void DrawPreviewPage(QPainter &painter, unsigned page) = 0;
    /// Shows the page setup; the answer of its dialog (1 OK, 2 cancel, 10 left through Print,
    /// 11 left through the preview).
    virtual unsigned DoFilePageSetup(bool fromPrint) = 0;
    /// Whether the view has a page setup to show.
    virtual bool IsPageSetupAvailable() const = 0;
    /// The preview `preview` closes: the view gives back what the preview took.
    virtual void OnEndPrintPreview(CMFC6PreviewView *preview) = 0;
};

} // namespace kvx
