#pragma once
// IPrintableView: the print face of a view other than the chart's, which the generic print
// command (FilePrint.h) prints: the view names its pages when the job is prepared, may set up
// and clean up around the job, and draws one page at a time. CFilePrintInfo carries the job's
// page facts between them.

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;
class QPrinter;
class QWidget;

namespace kvx {

/// The page facts of one job of the generic print command.
struct CFilePrintInfo
{
    /// The printer the job prints on.
    QPrinter *m_pPrinter = nullptr;
    /// Printed without the print dialog.
    bool m_bDirect = false;
    /// The pages the view has (from 1); the view sets them while the job is prepared, and may
    /// lower the last while it prints.
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0xFFFF;
    /// The pages the job prints, inside the view's.
    unsigned m_nFromPage = 1;
    unsigned m_nToPage = 0xFFFF;
    /// The page being printed.
    unsigned m_nCurPage = 1;
    /// The view clears it to end the job after the pages printed so far (no error).
    bool m_bContinuePrinting = true;
    /// The page's printable area in the painter's units.
    QRect m_rectDraw;
};

class IPrintableView
{
public:
    virtual ~IPrintableView() = default;

    /// The view's window: the dialogs of the job belong to it.
    virtual QWidget *PrintWindow() = 0;
    /// The title of the job: the view's document's; empty for none, when the text of the
    /// view's frame is the title.
    virtual QString PrintDocTitle() const { return {}; }
    /// Names the view's pages (`m_nMinPage`, `m_nMaxPage`); false prints nothing.
    virtual bool OnPreparePrinting(CFilePrintInfo &info) = 0;
    /// Before the first page and after the last (also when the job could not start).
    virtual void OnBeginPrinting(QPrinter &, CFilePrintInfo &) {}
    virtual void OnEndPrinting(QPrinter &, CFilePrintInfo &) {}
    /// Draws page `info.m_nCurPage` in `info.m_rectDraw`.
    virtual void OnPrint(QPainter &painter, CFilePrintInfo &info) = 0;
};

} // namespace kvx
