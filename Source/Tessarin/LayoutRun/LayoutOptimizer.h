#pragma once

// CLayoutOptimizer: the style rules behind "Optimize Branch Styles". It walks a chart's tree
// (hidden boxes visited, collapsed branches not entered) and gives every branch the style its
// level, its member count and the optimisation style ask for: Auto, Wide, Stagger or Compact.
// Each change, and the reordering of a tree branch's subordinates when the setting asks for
// it, is a command of the project; the whole run is one undo step. Co-manager, assistant and
// styleless (256) branches are left alone.

#include <cstdint>

namespace kvx {

class CExtChartStyle;
class CChartPrintElem;
class IElementHost;
class CZTGroupBox;

class CLayoutOptimizer
{
public:
    /// The optimisation styles (the low four bits of the setting).
    enum EStyle : int {
        osAuto = 0,
        osWide = 1,
        osStagger = 2,
        osCompact = 3,
        osPageRatio = 4,
    };
    /// Bit of the setting: reorder the subordinates of tree branches.
    static constexpr std::int32_t overrideSorting = 0x20;

    /// The chart, its printable page (for the page-ratio style) and the optimisation setting.
    CLayoutOptimizer(IElementHost &chart, CChartPrintElem &page, std::int32_t setting);

    /// Runs the style rules over the chart (in the page-ratio style the page-ratio
    /// optimisation, CPageRatioOptimizer); answers false when nothing was chosen.
    bool Run();
    /// Every branch whose styles the rules write keeps its earlier styles in `saved` first.
    void SetSavedStyles(CExtChartStyle *saved) { m_saved = saved; }
    /// The style the rules give `node` (before any change), with its members `members`.
    int ChooseStyle(CZTGroupBox *node, int members, int current) const;

private:
    void treat(CZTGroupBox *node);
    void reorder(CZTGroupBox *node);

    IElementHost &m_chart;
    CChartPrintElem &m_page;
    std::int32_t m_setting;
    int m_visibleLevels;
    CExtChartStyle *m_saved = nullptr;
};

} // namespace kvx
