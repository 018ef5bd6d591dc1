#pragma once

// XSelection: what a selection copy asks of the selection it copies: where the selection
// lies, what it holds, where its drawings land in the copy and which objects outside it may
// come along.

namespace kvx {

class XChSubChart;
class XObj;

class XSelection
{
public:
    /// The sub-chart the selection lies in.
    virtual XChSubChart *GetSubChart() = 0;
    /// The selected objects, as an iterator (null or empty: nothing is selected).
    virtual XObj *GetItems() = 0;
    /// The flag byte a drawing gets in the copy; `boxDropped`: its box is not copied.
    virtual int GetDrawingFlags(XObj *drawing, bool boxDropped) = 0;
    /// The rectangle a drawing gets in the copy.
    virtual void GetDrawingRect(double rect[4], XObj *drawing, bool boxDropped) = 0;
    /// Whether an object outside the selection may still be copied; false fails the copy.
    virtual bool AcceptOutside(XObj *object) = 0;

protected:
    ~XSelection() = default;
};

} // namespace kvx
