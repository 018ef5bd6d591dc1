#pragma once
// COptimizeDlg: "Optimize Branch Styles", how the layout optimises the branch styles of the
// chart shown by its owner view and over which part of it: the optimization style (Auto,
// Wide, Stagger, Compact), the part (the entire chart or the active sub-chart) and whether
// sorting is overridden. It opens on the chart style's optimize flags (bits 0 to 3 the style,
// 0x10 the active sub-chart alone, 0x20 override sorting) and answers the flags chosen.

#include "Panovex/Dialogs/ZTDialog.h"

#include <cstdint>

class QButtonGroup;
class QCheckBox;

namespace kvx {

class CZentrelView;

class COptimizeDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 832;
    static constexpr int kFirstStyle = 1325; ///< 1325 to 1328
    static constexpr int kEntireChart = 1330;
    static constexpr int kActiveSubChart = 1331;
    static constexpr int kOverrideSorting = 1332;
    static constexpr std::uint16_t kActiveSubChartFlag = 0x10;
    static constexpr std::uint16_t kOverrideSortingFlag = 0x20;

    /// The dialog over `view`'s chart (none: it opens on flags 0).
    explicit COptimizeDlg(QWidget *parent = nullptr);
    ~COptimizeDlg() override;

    /// The optimize flags of the view's chart style; 0 without a chart.
    static std::uint16_t ChartFlags(CZentrelView *view);
    /// The controls set from `flags`.
    void SetFlags(std::uint16_t flags);
    /// The flags the controls say.
    std::uint16_t Flags() const;
    int Style() const;
    int Scope() const;
    bool OverrideSorting() const;

protected:
    void OnInitDialog() override;

private:
    CZentrelView *m_pView = nullptr;
    QButtonGroup *m_styles = nullptr;
    QButtonGroup *m_scopes = nullptr;
    QCheckBox *m_override = nullptr;
};

} // namespace kvx
