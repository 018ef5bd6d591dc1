#pragma once

// ITabMsgr: how the scroll tab reports to the page container it belongs to.

namespace kvx::nmZTUI::View {

class CZTExtScrollBar;

class ITabMsgr
{
public:
    /// The user moved the splitter grip.
    virtual void OnSpinPosChanged() = 0;
    /// The scroll tab has made its horizontal scroll bar.
    virtual void OnScrollCreated(CZTExtScrollBar *bar) = 0;

protected:
    ~ITabMsgr() = default;
};

} // namespace kvx::nmZTUI::View
