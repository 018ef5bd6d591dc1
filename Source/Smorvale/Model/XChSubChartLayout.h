#pragma once

// XChSubChartLayout: the layout settings object of a sub-chart (XChSubChart::GetLayoutObject).
// The project sets one option on it when it makes a first chart that is to be arranged from
// the start; the layout work extends the interface.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XChSubChartLayout : public virtual XObj
{
public:
    /// Sets a layout option (2: how a new chart is arranged) to `value`. The base does nothing.
    virtual void SetLayoutOption(int option, int value)
    {
        (void)option;
        (void)value;
    }
};

} // namespace kvx
