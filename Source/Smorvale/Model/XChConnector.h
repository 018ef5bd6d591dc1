#pragma once

// XChConnector: one reporting-line piece of a box, as the chart library reads it when it builds
// the connector segments: whether it is hidden and which arrow ends it shows.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChPosition;

class XChConnector : public virtual XObj
{
public:
    /// The connector's id within its box.
    virtual int GetConnectorId() = 0;
    /// The box the connector belongs to.
    virtual void GetPosition(XPtr<XChPosition> *out) = 0;
    /// Non-zero when the line piece is hidden.
    virtual int IsHidden() = 0;
    /// The arrow-end bits (0x4 first end, 0x8 second end).
    virtual int GetArrowFlags() = 0;
    /// Hides or shows the piece when the connector allows it; otherwise nothing.
    virtual void SetHidden(bool hidden) = 0;
    /// Shows or hides an arrow end; answers the previous flag word.
    virtual int SetArrow1(bool shown) = 0;
    virtual int SetArrow2(bool shown) = 0;
};

} // namespace kvx
