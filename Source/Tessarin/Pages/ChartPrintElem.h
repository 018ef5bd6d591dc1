#pragma once

// CChartPrintElem: the printable page a chart is: the chart's own copy of the page settings
// and the page description of its print runs, the rectangle a published page offers it
// (ChartPrintElem.cpp); book mode of a publishing run with the heights of its header and
// footer bands, the master-page objects with their uniform scale (ChartPrintElemBook.cpp);
// and the drawing of the page round the chart (ChartPrintElemDrawing.cpp). It stands between
// the print element and the chart object (CTessarin derives from it): what a page asks of a
// chart is answered here, and what it needs of the chart's layout (its size, margins, titles
// and attributes) is asked of the chart.

#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Pages/ZTPrintElem.h"

#include <memory>

namespace kvx {

class CPageSettings;
class CSubChartStyle;
class IElementHost;
class CZTPrintInfo;

class CChartPrintElem : public CZTPrintElem, public IChartPageState
{
public:
    CChartPrintElem(const CChartPrintElem &) = delete;
    CChartPrintElem &operator=(const CChartPrintElem &) = delete;

    // Page settings and print runs (ChartPrintElem.cpp)
    /// Keeps a copy of `settings` as the chart's page settings (made on first use).
    void CopyPageSettings(const CPageSettings &settings);
    /// The chart's own page settings; none until some were copied in.
    const CPageSettings *GetPageSettingsCache() const { return m_pageSettings.get(); }
    /// The kept page settings, made on first request (from `source`, else from the stored page
    /// setup); `refresh` drops the kept ones first. The chart owns the answer.
    CPageSettings *GetPageSettings(bool refresh, CPageSettings *source);
    /// Fills `out` from the page setup stored in the style of the chart's own sub-chart (the
    /// printer facts from the publishing run's page settings, which it keeps when it has none);
    /// false, `out` untouched, when there is no such sub-chart or its style cannot be read.
    bool GetPageSettings(CPageSettings *out);
    /// Fills `info` for one print run from `settings` (defaults without) and computes its
    /// page grid for the chart's size without print margins; a publishing run in `holder`
    /// that does not print pages gives its own description, one that does not split, one page.
    void InitZTPrintInfo(CZTPrintInfo *info, const CPageSettings *settings,
                         const CDataInterfaceHolder &holder = {}) const;
    /// The page description of the chart's print runs, made on first use from the stored page
    /// setup (defaults when none can be read) and kept; `refresh` drops the kept one first.
    CZTPrintInfo *GetZTPrintInfo(bool refresh) override;
    /// Replaces the kept page description by the one of a layout run over `settings`.
    void RenewZTPrintInfo(const CPageSettings *settings);
    /// The rectangle (inches) a published or printed page offers the chart: the one the
    /// chart was made with, else the print information's paper less its margins; all zero
    /// without either. CPublishLayoutOptimize fits the chart's layout to it.
    CDRect GetPublishRect() override;

    // Book mode (ChartPrintElemBook.cpp)
    /// Whether the publishing run lays the chart out as pages of a book.
    bool IsBookModeLayout() override;
    /// Measures the book-mode title, header and footer heights of a publishing run.
    void HeaderFooterLayout() override;

    // Master-page objects (ChartPrintElemBook.cpp)
    CZTFreeObjList &GetFreeMPObjList() override { return m_masterPageObjects; }
    /// Lays out the master-page objects at their binding points (without `rect` only in book
    /// mode of a publishing run).
    void MPOLayout(CDRect *rect) override;
    /// While the chart is fitted to pages, the master-page elements may keep a scale of their
    /// own (the overview scale s): the page is drawn at s and those elements at 1. Set by the
    /// layout from the page setup; a scale not above 1e-6 counts as 1. Also whether the chart
    /// is being laid out for the master page.
    bool IsUniformMPO() const override { return m_uniformMPO; }
    double GetUniformMPOScale() const override { return m_uniformMPOScale; }
    void SetUniformMPO(bool on, double scale);
    bool GetLayoutMPMode() const override { return m_layoutMPMode; }
    void SetLayoutMPMode(bool on) { m_layoutMPMode = on; }
    /// Computes the uniform master-page scale from the page setup and the print information.
    void MPOScale();

    // The printed or published page round the chart (ChartPrintElemDrawing.cpp)
    /// Page background and border, master-page objects, title, headers and footers of a
    /// book page; nothing outside book-mode layout or without print information.
    void DrawPage(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    /// The master-page objects on the page `pageRect`, all at the one scale at which each
    /// fits its binding area; nothing on a page without width or height.
    virtual void DrawMPO(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const CDRect &pageRect);
    /// Whether the chart's page style has a fill.
    bool IsChartBkgr();

protected:
    /// The page of `chart` (the chart object itself); `publishRect`, when given, is the
    /// rectangle the chart's pages offer it (inches).
    CChartPrintElem(IElementHost &chart, const CDataInterfaceHolder &holder,
                    const CDRect *publishRect);
    ~CChartPrintElem() override;

protected:
    /// The chart of the page, as its elements ask it.
    IElementHost &chart() { return m_chart; }
    const IElementHost &chart() const { return m_chart; }

private:
    /// The members of a sub-chart style that make up the page setup.
    static constexpr std::int32_t pageSetupMembers = 0x1ff00;
    /// Reads the page setup (`style` made with pageSetupMembers) from the style of the chart's
    /// own sub-chart, whichever sub-chart the tree shows; false when it has none.
    bool readPageSetupStyle(CSubChartStyle &style);

    IElementHost &m_chart;
    std::unique_ptr<CPageSettings> m_pageSettings;
    std::unique_ptr<CZTPrintInfo> m_printInfo;
    CZTFreeObjList m_masterPageObjects{true};
    bool m_uniformMPO = false;
    double m_uniformMPOScale = 1.0;
    bool m_layoutMPMode = false;
};

} // namespace kvx
