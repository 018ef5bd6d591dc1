#pragma once

// XChTracking: the project's change tracking, as the project's commands reach it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XIterator;

class XChTracking : public virtual XObj
{
public:
    /// Applies the tracking operation that `operation` selects to `targets` (one object or an
    /// iterator over objects).
    virtual void ApplyOperation(int operation, XObj *targets) = 0;
    /// Raises and lowers the nesting counter that structure changes hold while they run.
    virtual void RaiseNesting() = 0;
    virtual void LowerNesting() = 0;

    // Emptying the project
    /// Stops recording tracked changes until the matching ResumeTracking; the project holds
    /// tracking off this way while it takes its content apart. Calls nest. Tracking that keeps
    /// no record does nothing.
    virtual void SuspendTracking() {}
    virtual void ResumeTracking() {}

    // Copies into tracked objects
    /// Switches the replay of tracked changes on (around a copy that fills tracking objects)
    /// or off again; nothing by default.
    virtual void SetReplay(bool) {}

    // The change list
    /// True when tracking is switched on.
    virtual bool IsOn() { return false; }
    /// True while tracking is held off (nothing is recorded, brackets are ignored).
    virtual bool IsSuspended() { return false; }
    /// True when no tracked change is listed.
    virtual bool IsEmpty() { return true; }
    /// An iterator over the tracked changes, newest first.
    virtual void GetItems(XPtr<XIterator> *out) { (void)out; }
    /// The tracked change with that id into `out`; false when there is none.
    virtual bool FindItem(int id, XPtr<XObj> *out)
    {
        (void)id;
        (void)out;
        return false;
    }
    /// Tracks the chart of that id from now on; -1 drops every tracked change and switches
    /// tracking off. True when the settings were applied.
    virtual bool SetTrackedChart(int chartId)
    {
        (void)chartId;
        return false;
    }
    /// Drops every tracked change, keeping the model as it is; true when there was none.
    virtual bool AcceptAll() { return true; }
};

} // namespace kvx
