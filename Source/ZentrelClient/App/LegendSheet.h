#pragma once
// CLegendSheet: the program's legend sheet (ILegendSheet): "Legend Properties" over a legend
// drawing, with the Color and Lines and Shadow pages of the legend's own box and the Legend
// page of its entries. The entries are edited on the legend's edit copy, which OK writes into
// the legend and Cancel drops; the box look goes to the drawing as the sheet applies it. All
// of it lands in the step the caller holds open (the legend tool's "Insert legend object", or
// Legend Properties' own step), so that Cancel of that step takes everything back.

#include "ZentrelClient/Controllers/ILegendSheet.h"

namespace kvx {

class CLegendSheet final : public ILegendSheet
{
public:
    /// `parent` is the chart window of the legend; `legend` its drawing.
    bool Run(QWidget *parent, XObj *legend) override;
    /// Run, telling in `changed` whether OK changed the legend.
    bool Run(QWidget *parent, XObj *legend, bool &changed);
};

} // namespace kvx
