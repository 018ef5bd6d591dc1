#pragma once

// SLayoutRunSettings: what a chart's layout run reads once of the chart style and the
// project's view settings, for the outline engine and the boxes that ask while they are
// measured (LayoutRunSettings.cpp).

namespace kvx {

class XChSubChart;

struct SLayoutRunSettings
{
    /// The chart style's orientation (0 top down, 1 left to right, 2 right to left, 3 bottom
    /// up); any other stored value counts as 0.
    int orientation = 0;
    int boxAlignment = 5;
    int drillLabelMode = -1;
    int drillLabelAlignment = 0;
    bool collapseBranches = false;
    /// The project's show-hidden-boxes setting.
    bool showHiddenBoxes = false;

    /// Reads the chart style of `subChart`'s chart (its defaults without one); the
    /// show-hidden-boxes setting is the caller's.
    void Read(XChSubChart *subChart, bool showsHiddenBoxes);
    /// The orientation `stored` counts as.
    static int Orientation(int stored) { return stored < 0 || stored > 3 ? 0 : stored; }
};

} // namespace kvx
