#pragma once
// The page description of one print or publish run: paper, margins and the grid of pages the
// chart is split into. Lengths are inches.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CDataInterfaceHolder;

class CZTPrintInfo
{
public:
    enum ESplitMode : int {
        smOnePage = 0,
        smScaled = 1,
        smFitToPages = 2,
    };
    /// The most pages in either direction, so that the page count stays an int.
    static constexpr int MaxPagesPerSide = 32767;

    CZTPrintInfo() = default;
    /// The page description a publishing run gives (`InitFromWizard`).
    explicit CZTPrintInfo(const CDataInterfaceHolder &holder);

    /// Takes the page description from the publishing run `holder` holds: one page unless
    /// the run fills a grid itself (printed pages), with the letter paper of word-processor
    /// and presentation documents or the paper and margins of a PDF document. Without a run,
    /// one page.
    void InitFromWizard(const CDataInterfaceHolder &holder);

    int GetPageCount() const { return m_pagesAcross * m_pagesDown; }
    /// The paper less the margins.
    CDSize GetRealPrintSize() const;
    /// The paper less the printer's minimum margins.
    CDSize GetMaxPrintSize() const;

    /// Computes the page grid for a chart of `chartSize` (without print margins) from the
    /// filled-in paper, margins, overlap and split mode: in fit mode the requested grid
    /// shrinks in the direction that needs fewer pages at the common scale; in scaled mode
    /// the scaled chart is cut into as many pages as it needs. A chart without extent, a page
    /// with no room beyond the overlap or a requested grid of no pages gives one page.
    void SplitIntoPages(const CDSize &chartSize);

    int m_splitMode = smScaled;
    bool m_landscape = false;
    CDSize m_paperSize;
    CDRect m_minMargins;
    zt::platform::Size m_printerResolution{600, 600};
    CDRect m_margins;
    int m_pagesAcross = 1;
    int m_pagesDown = 1;
    double m_scale = 1.0;
    bool m_overThenDown = true;
    bool m_centerHorizontally = true;
    bool m_centerVertically = true;
    CDSize m_chartSize; ///< the chart without print margins when the grid was computed
    double m_overlap = 0.0;
};

} // namespace kvx
