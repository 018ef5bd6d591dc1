#pragma once

// CZTBoxDotReport: the dotted-report list under a dot-report box and the place of the label of
// the connector ending at the box, handed out by the box (CZTBox::DotReport) to its sizing,
// painting and hit answers (ZTBoxDotReport.cpp, ZTBoxRects.cpp). Whether a box is a
// dot-report box, and its symbol row, are the box's own answers; its dotted ring is
// CZTBoxDottedRing's. It keeps nothing but the box. Lengths are in inches.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CZTBox;

class CZTBoxDotReport
{
public:
    explicit CZTBoxDotReport(CZTBox &box)
        : m_box(box)
    {}

    /// Measures the list drawn under a dot-report box and keeps its size ((0, 0) without one);
    /// the header's height becomes the chart's dot-report header height.
    void SetDottedLineAreaSize();
    /// The rows of the dotted-report list below its header; `left` and `right` receive the
    /// inner rectangle's sides.
    CDRect GetDotReportRect(double *left, double *right);
    /// The rectangle of the label of the connector ending at the box; an unplaced label (its
    /// left negative) is put beside the box on the side its connector comes from. False
    /// without such a label.
    bool GetConnectorLabelRect(CDRect &rect) const;

private:
    CZTBox &m_box;
};

} // namespace kvx
