#pragma once

// StarterChartBuilder: the starter chart of a branch template. A branch template holds no
// boxes, only per-level styles (easy designs keyed (property id << 16) | (level & 0xFFFF)) and
// five chart-style settings (1216, 0..4). The starter chart is a new chart whose box-level
// designs take those values, filled with a small sample tree. A project made from a branch
// template gets it as its first chart, and the branch template's preview is a picture of it
// drawn by the host.
//
// Made on the caller's stack over the template project for one use. Every change is a
// property command of the project the chart is built in.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChart;
class XChPosition;
class XChSubChart;
class XProject;

namespace templates {

class StarterChartBuilder
{
public:
    /// Least room given to a preview the host draws.
    static constexpr long leastPreviewLength = 0x7FFF;
    /// Width and height asked for when the caller asks for none.
    static constexpr int defaultPreviewSide = 176;

    explicit StarterChartBuilder(XProject *templateProject);
    ~StarterChartBuilder();
    StarterChartBuilder(const StarterChartBuilder &) = delete;
    StarterChartBuilder &operator=(const StarterChartBuilder &) = delete;

    /// Builds a starter chart in `project` and hands out its sub-chart; null when no chart
    /// could be made.
    void BuildStarterChart(XProject *project, XPtr<XChSubChart> *out);
    /// The template's per-level values of `propertyId` into the chart's box-level designs
    /// (level -1 also onto `root`). Levels below the lowest stored take the lowest one's.
    void ApplyLevelProperty(XChart *chart, int propertyId, XChPosition *root);
    /// Gives `position` the sample look of `level` and, unless `leaf`, its sample children.
    void AddStarterBoxes(XChPosition *position, int level, bool leaf);
    /// A picture of the starter chart drawn by the host into `*buffer` (allocated with
    /// malloc unless `sizeOnly`; the caller frees it). Width and height below 1 become 176;
    /// the buffer has room for a one-byte-per-pixel bitmap, at least 0x7FFF bytes. Answers the
    /// picture kind, 0 for none.
    int MakePreview(void **buffer, long &length, int &width, int &height, bool sizeOnly);

private:
    XPtr<XProject> m_template;
};

} // namespace templates
} // namespace kvx
