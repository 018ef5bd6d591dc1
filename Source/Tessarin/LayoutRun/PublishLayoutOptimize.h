#pragma once

// CPublishLayoutOptimize: the optimisation of a chart's layout for publishing
// (PublishLayoutOptimize.cpp). The four optimisation styles are tried one after the other,
// each laid out and measured against the chart's publish rectangle; the one that needs the
// least shrinking stays. Every change is a command of the model; the caller groups them.

namespace kvx {

class IPublishLayoutHost;

class CPublishLayoutOptimize
{
public:
    explicit CPublishLayoutOptimize(IPublishLayoutHost &chart)
        : m_chart(chart)
    {}
    CPublishLayoutOptimize(const CPublishLayoutOptimize &) = delete;
    CPublishLayoutOptimize &operator=(const CPublishLayoutOptimize &) = delete;

    /// Tries the optimisation styles Auto, Wide, Stagger and Compact with a layout each and
    /// keeps the one that needs the least shrinking to fit the publish rectangle; with none
    /// better, the styles in force before the call are written back. Nothing is done when the
    /// chart fits or the publish rectangle has no area.
    void Run();

private:
    /// Lays the chart out again, all but the box content.
    void relayout();

    IPublishLayoutHost &m_chart;
};

} // namespace kvx
