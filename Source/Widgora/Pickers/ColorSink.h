#pragma once
// IColorSink: what a colour popup tells the control it drops from (a colour picker, a
// ribbon's colour command): a colour chosen (a cell or a recent custom colour), the custom
// entry, the default (no colour) entry or the fill-effects entry chosen; it asks the sink for
// the texts of its special entries and the background it marks as current.
// Colours are 0x00BBGGRR; noColor (0xFF000000) is no colour.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {
class CBackground;
}

namespace kvx::nmZTUI::Popup {

/// The special entries of a colour popup, also its flags (SetFlags).
enum EFillColorInit : unsigned {
    fciDefault = 1,     ///< no colour ("Transparent" for a background)
    fciCustom = 2,      ///< the custom colour dialog
    fciFillEffects = 4, ///< the background sheet
};

class IColorSink
{
public:
    virtual ~IColorSink() = default;
    virtual void OnColorSelected(std::uint32_t color) = 0;
    virtual void OnSelectCustomColor() = 0;
    virtual void OnTransparentSelected() = 0;
    virtual void OnSelectFillEffects() = 0;
    /// The text of the special entry `entry`; false for an entry the sink does not name.
    virtual bool GetName(EFillColorInit entry, QString &text) = 0;
    /// The background the popup marks as current (a solid one marks its colour); may be null.
    virtual const CBackground *GetCurrentBkg() = 0;
    /// The popup closed without a choice (a click outside, Escape).
    virtual void OnColorPopupCancelled() {}
};

} // namespace kvx::nmZTUI::Popup
