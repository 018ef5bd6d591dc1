#pragma once

// XChAuxLine: an auxiliary line of a chart. Its format lives apart from the chart, in the
// holder that keeps the formats of every chart's copy of the line (under the line's id).

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChAuxLine : public virtual XObj
{
public:
    /// The holder of the line's format: the object that the line's style names answers it;
    /// false and null when the line has none.
    virtual bool GetFormatHolder(XPtr<XObj> *out) = 0;
};

} // namespace kvx
