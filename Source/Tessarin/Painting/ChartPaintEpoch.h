#pragma once

// CChartPaintEpoch: what the nodes' kept texts are valid for while a chart paints. A paint
// opens it with what the chart is made from (the project's change serial, the changes of the
// chart's tree, the chart's last layout run, the document mode); the epoch stays the number of
// the paint before while all four are the same, and becomes a new number when any differs or the model's changes cannot
// be followed. Outside a paint it answers 0: what draws outside one reads anew.

#include <cstdint>

namespace kvx {

class XChSubChart;

class CChartPaintEpoch
{
public:
    /// Opens a paint of the chart of `subChart` whose tree has seen `treeChanges` and whose
    /// last layout run was `layoutRun`; paints nest (a comment drawn inside the chart's
    /// paint), the outermost decides.
    void Open(XChSubChart *subChart, std::uint64_t treeChanges, std::uint32_t layoutRun);
    void Close();
    /// The epoch of the paint in progress; 0 outside one.
    std::uint32_t Current() const { return m_depth > 0 ? m_epoch : 0; }

private:
    std::uint32_t m_epoch = 0;
    std::uint32_t m_last = 0;
    std::uint64_t m_serial = 0;
    std::uint64_t m_treeChanges = 0;
    std::uint32_t m_layoutRun = 0;
    int m_documentMode = 0;
    int m_depth = 0;
    bool m_forgetAfter = false;
};

} // namespace kvx
