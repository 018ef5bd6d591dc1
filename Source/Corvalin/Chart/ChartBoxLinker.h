#pragma once

// CChartBoxLinker: joins the boxes of one chart whose key values are equal by dotted lines.
// The project's box-linking setting names the key field; every box with a key is linked behind
// the latest earlier box with the same key, through the project's link command, so that the
// rings are undone with the step.

namespace kvx {

class CChart;

class CChartBoxLinker
{
public:
    explicit CChartBoxLinker(CChart &chart)
        : m_chart(chart)
    {}

    /// Takes every box out of its ring, then links by key; answers the number of links made
    /// (0 without a setting).
    int Run();

private:
    CChart &m_chart;
};

} // namespace kvx
