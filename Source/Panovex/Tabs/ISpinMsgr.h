#pragma once

// ISpinMsgr: how the splitter grip of a tab row reports a drag to the row.

namespace kvx::nmZTUI::View {

class ISpinMsgr
{
public:
    /// The user pressed the grip.
    virtual void BeginDragSplitter() = 0;
    /// The mouse moved by `delta` pixels while the grip is held; positive is to the left.
    virtual void SetSpinDeltaPos(int delta) = 0;
    /// The user let the grip go.
    virtual void EndDragSplitter() = 0;

protected:
    ~ISpinMsgr() = default;
};

} // namespace kvx::nmZTUI::View
