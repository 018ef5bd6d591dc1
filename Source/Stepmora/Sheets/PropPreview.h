#pragma once
// IPropPreview: what a format sheet tells while it is open so that its changes can be shown
// live before they are applied: a value to show, and the end of showing.

namespace kvx {

class CStdPropList;

class IPropPreview
{
public:
    /// The sheet's values now (its pages' edits, not applied).
    virtual void ShowPreview(CStdPropList *values) = 0;
    /// The sheet no longer shows values of its own (applied or cancelled).
    virtual void EndPreview() = 0;

protected:
    ~IPropPreview() = default;
};

} // namespace kvx
