#pragma once
// CChartsPalette: the main program's Sub-charts palette. After every step the document reports
// it marks the sub-chart the active chart view shows, so the mark follows an undo, a redo or a
// move the palette did not make.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

namespace kvx {

class CChartsPalette final : public CChartsViewCtrl
{
public:
    explicit CChartsPalette(IPaletteManager *manager)
        : CChartsViewCtrl(manager, true, true)
    {}

    void OnItemsChanged(XUpdator *updator) override;
};

} // namespace kvx
