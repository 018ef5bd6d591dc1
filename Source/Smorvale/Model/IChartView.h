#pragma once

// IChartView: a chart view as the application's services name it. The libraries below the
// views pass and compare views through it without knowing the widget; the chart view
// implements it, and code that knows the widget turns it back (static_cast).

namespace kvx {

class IChartView
{
protected:
    ~IChartView() = default;
};

} // namespace kvx
