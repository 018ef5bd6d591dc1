#pragma once
// IHolderSite: the bar (the ribbon) that shows the controls of the data holders; a holder
// whose shown value changes asks it to redraw the control of its command. A holder without a
// site redraws nothing.

namespace kvx::nmZTUI::ToolBar {

class IHolderSite
{
public:
    /// Redraws the items of `commandId`; at once with `updateNow`.
    virtual void RedrawCommandItems(unsigned commandId, bool updateNow) = 0;

protected:
    ~IHolderSite() = default;
};

} // namespace kvx::nmZTUI::ToolBar
