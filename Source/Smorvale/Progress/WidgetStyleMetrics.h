#pragma once
// The few system metrics that only a widget application's style knows: the width of a scroll
// bar and of a frame. They sit here, beside the progress dialogs, because this folder is the
// only part of the library that may use widgets; the system data asks through this header,
// which needs none.

namespace sm {

/// Style metrics in pixels; 0 where the style did not say.
struct WidgetStyleMetrics
{
    int scrollBarExtent = 0;
    int frameWidth = 0;
};

/// The running widget application's style metrics; all 0 when no widget application runs (a
/// core or GUI-only application, or none).
WidgetStyleMetrics currentWidgetStyleMetrics();

} // namespace sm
