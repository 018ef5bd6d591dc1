#pragma once

// CZTViewPrint: printing from a chart view (ZTViewPrint.cpp): the page settings and the
// page count a print job asks for, the print loop that prints the view's book page by page,
// the hooks the loop calls for each page, and the print choices of the chart that a drawing
// for the printer takes. The chart view derives from it; what it needs of the view (its
// chart, its book, its drawing) it asks the view for.

class QPainter;
class QPrinter;

namespace kvx {

class CPageSettings;
struct CPrintInfo;
class CViewInfo;
class CZTView;

class CZTViewPrint
{
public:
    /// The page settings of the view's chart into `settings`; false without a chart.
    virtual bool GetPageSettings(CPageSettings *settings);
    /// The pages the view prints: the pages of all its render elements.
    virtual int GetCountPages();
    /// Prepares `painter` for a page: for the printer (`printInfo`), its plain page from the
    /// printable area's corner; on the screen the painting places itself on the zoom and
    /// scroll position, so the painter is left as it is.
    virtual void OnPrepareDC(QPainter &painter, CPrintInfo *printInfo);
    /// Prints page `printInfo->m_nCurPage` (from 1) of the view's book through `painter`.
    virtual void OnPrint(QPainter &painter, CPrintInfo *printInfo);
    /// The print loop: pages `from` to `to` (from 1; 0 for the last) onto `printer`, each on
    /// the page of the application's printer (CPrintHelper::ResetDCW) or, without one, on
    /// the paper its page source was laid out for. False when there is no page to print or
    /// the job fails.
    bool PrintPages(QPrinter &printer, int from = 1, int to = 0);

protected:
    CZTViewPrint() = default;
    ~CZTViewPrint() = default;
    CZTViewPrint(const CZTViewPrint &) = delete;
    CZTViewPrint &operator=(const CZTViewPrint &) = delete;

    /// Applies the chart's print choices to a drawing for the printer (`printing`) or for a
    /// printed publication: comments as the page settings say, none when the publication
    /// leaves them out (its option 1048). Answers whether the drawing leaves the chart's view
    /// and print margins out.
    bool ApplyPrintChoices(CViewInfo &info, bool printing);

private:
    CZTView &View();
};

} // namespace kvx
