#pragma once

// CZTAuxLine: an auxiliary line between two boxes of the chart, drawn through its routed
// points; its label is one of the chart's line labels. Routing and drawing come with the
// chart's aux-line pass.

#include "Tessarin/ZTElement.h"

#include <vector>

namespace kvx {

class CZTBox;
class CZTLineLabel;

class CZTAuxLine : public CZTElement
{
public:
    CZTAuxLine(XObj *line, CTessarin *chart, CZTBox *start, CZTBox *end, int startEdge, int endEdge)
        : CZTElement(chart)
        , m_line(line)
        , m_start(start)
        , m_end(end)
        , m_startEdge(startEdge)
        , m_endEdge(endEdge)
    {}

    int GetType() override { return zteAuxLine; }
    XObj *GetXObj() override { return m_line; }
    CDRect GetDrawRect() override;

    /// Both answer the start box for a direction other than 0, the end box for 0.
    CZTBox *GetStartZTBox(int direction) const { return direction ? m_start : m_end; }
    CZTBox *GetEndZTBox(int direction) const { return GetStartZTBox(direction); }
    /// Both answer the start edge for a direction other than 0, the end edge for 0.
    int GetStartBoxEdge(int direction) const { return direction ? m_startEdge : m_endEdge; }
    int GetEndBoxEdge(int direction) const { return GetStartBoxEdge(direction); }
    /// Point `index` lies in the first half of the routed points.
    bool IsStartSide(int index) const { return index < static_cast<int>(m_points.size()) / 2; }
    CZTLineLabel *GetLineLabel() const { return m_label; }
    void SetLineLabel(CZTLineLabel *label) { m_label = label; }
    void SetPoints(std::vector<CDPoint> points) { m_points = std::move(points); }
    const std::vector<CDPoint> &GetPoints() const { return m_points; }
    /// How far a line starts from its box: 0.1 inch.
    static double GetDefStartOffset() { return 0.1; }

private:
    XObj *m_line;
    CZTBox *m_start;
    CZTBox *m_end;
    int m_startEdge;
    int m_endEdge;
    std::vector<CDPoint> m_points;
    CZTLineLabel *m_label = nullptr;
};

} // namespace kvx
