#pragma once

// IChartOutputHost: what a file output asks of the chart object it draws beyond what every
// element asks (IElementHost): the chart as the printable page that prepares the canvas and
// draws, the view margins an output takes off for its time, and the drawing attributes (the
// symbols it takes off, whether line widths are fixed). The chart object implements it.

#include "Tessarin/Elements/ChartGeometry.h"

namespace kvx {

class CZTPrintElem;
struct CTessarinAttr;

class IChartOutputHost
{
public:
    /// The drawing attributes (ChartRecords.h); an output switches the symbols off for its time.
    virtual const CTessarinAttr &GetAttributes() const = 0;
    virtual CTessarinAttr &Attributes() = 0;
    /// The chart's size and margins; an output takes the view margins off for its time.
    virtual IChartGeometry &Geometry() = 0;
    /// The chart as its printable page: InitGraphics prepares a canvas, Render draws on it.
    virtual CZTPrintElem &PrintPage() = 0;

protected:
    IChartOutputHost() = default;
    ~IChartOutputHost() = default;
};

} // namespace kvx
