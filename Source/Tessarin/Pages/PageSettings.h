#pragma once
// A chart's page setup while it is edited or used: paper, margins, orientation and how the
// chart is split into pages. Lengths are inches.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CSubChartStyle;
class CZTPrintInfo;

class CPageSettings
{
public:
    /// The style members that hold a page setup.
    static constexpr int StyleMembers = 0x1FF00;

    /// Takes every field the sub-chart style stores (the master-page scale only while its
    /// uniform scaling is set); the printer's own facts are not asked here.
    void ReadFromSubChartStyle(const CSubChartStyle &style);
    /// Takes the style's fields, then the printer facts through the application's printer:
    /// with `updatePrinter` and no reference the setup's orientation and paper are first
    /// written to the printer; then the facts are copied from the reference when one is given,
    /// else read from the printer (without one the paper follows the paper code).
    void ReadFromSubChartStyle(const CSubChartStyle &style, bool updatePrinter,
                               const CPageSettings *reference);
    /// Stores every field in the style and marks the page members present; page flags
    /// outside the setup's own are written as 0, a paper id of 256 or more as 0.
    void WriteToSubChartStyle(CSubChartStyle &style) const;
    /// Each margin becomes at least the printer's minimum margin of its side and at most a
    /// third of the paper across (left, right) or down (top, bottom).
    void UpdateMargins();
    /// Hands the settings to one print run's page description (its page grid is computed
    /// afterwards, from the chart's size).
    void FillZTPrintInfo(CZTPrintInfo &info) const;
    /// Every field equal (lengths within the geometry tolerance).
    friend bool operator==(const CPageSettings &, const CPageSettings &) = default;

    bool m_landscape = false;
    bool m_fitToPages = false; ///< true: into pages across × down; false: by the scale
    bool m_overThenDown = true;
    bool m_centerHorizontally = true;
    bool m_centerVertically = true;
    bool m_additionalPageFlag = false; ///< stored and restored only
    bool m_pageOverlap = false;        ///< pages overlap by a sixth of an inch
    bool m_uniformScaling = true;
    bool m_uniformMPScaling = true;
    bool m_printCommentsAsDisplayed = false;
    CDSize m_paperSize{8.267716535433, 11.692913385827}; ///< A4
    CDRect m_margins;                                    ///< left, top, right, bottom widths
    int m_pagesAcross = 1;
    int m_pagesDown = 1;
    short m_paperId = 9; ///< the printer's paper code; 9 is A4
    short m_scalePercent = 100;
    short m_mpScalePercent = 100;
    CDRect m_minMargins; ///< the printer's unprintable border
    /// Pixels per inch of the printer; 0 until a printer told it.
    zt::platform::Size m_printerResolution;
};

} // namespace kvx
