// The label widening of a node's spacing (CZTNodeContour::EmployeeSpace): a branch whose
// connectors carry labels, or whose box ends aux lines with labels, gets room for the largest
// of them on the sides its branch style puts its lines on.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/LineLabelAnswers.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTNodeContour.h"

#include <algorithm>

namespace kvx {

namespace {
/// What an aux-line label takes beside its size: 7/72 + 1/36 + 1/24 inch, a sixth.
constexpr double auxLabelRoom = 7.0 / 72.0 + 1.0 / 36.0 + 1.0 / 24.0;

/// A label size by the chart's orientation: p along the lines to the children, q across.
struct SLabelRoom
{
    double p = 0;
    double q = 0;
};

SLabelRoom labelRoom(const CDSize &size, bool across)
{
    return across ? SLabelRoom{size.cx, size.cy} : SLabelRoom{size.cy, size.cx};
}

void keepLarger(double &value, double other)
{
    value = std::max(value, other);
}
} // namespace

void CZTNodeContour::widenForLabels(double (&v)[9])
{
    if (!labelsMayWiden() || IsCollapsed())
        return;
    CZTGroupBox &self = node();
    IElementHost *chart = self.GetChart();
    CDSize lineLabel;
    bool found = false;
    if (chart->LineLabelAnswers().HasConnectorLabels()) {
        for (CZTGroupBox *child : self.m_children) {
            CDRect rect;
            if (!chart->LineLabelAnswers().FindLineLabelRect(child, false, rect))
                continue;
            lineLabel.cx = std::max(lineLabel.cx, rect.Width());
            lineLabel.cy = std::max(lineLabel.cy, rect.Height());
            found = true;
        }
    }
    CDSize aux[2];
    bool auxFound = false;
    if (chart->LineLabelAnswers().HasAuxLineLabels()) {
        const long id = self.GetRecord()->GetID();
        for (int map = 0; map < 2; ++map) {
            if (chart->LineLabelAnswers().FindAuxLineLabelSize(id, map, aux[map])) {
                aux[map].cx += auxLabelRoom;
                aux[map].cy += auxLabelRoom;
                auxFound = true;
            }
        }
    }
    if (!found && !auxFound)
        return;
    const int orientation = chart->RunState().GetChartOrientation();
    const bool across = orientation == 1 || orientation == 2;
    const SLabelRoom L = labelRoom(lineLabel, across);
    const SLabelRoom A1 = labelRoom(aux[0], across);
    const SLabelRoom A2 = labelRoom(aux[1], across);

    const std::int32_t style = Styles(CZTContourStyles::cpBranch).m_employeeStyle;
    const int family = style & 31;
    auto ruleC = [&] {
        v[2] += L.q;
        keepLarger(v[1], A2.p);
        keepLarger(v[2], A2.q);
        keepLarger(v[3], A2.p);
        keepLarger(v[0], A1.p);
    };
    auto ruleT = [&] {
        if (family == 16) {
            keepLarger(v[3], A2.p);
            return;
        }
        keepLarger(v[2], A2.q);
        if (!across && Styles(CZTContourStyles::cpPlace).m_childPositions == 1)
            keepLarger(v[4], A2.q);
    };
    switch (family) {
    case 0:
    case 1:
    case 2:
        v[1] += L.p;
        keepLarger(v[0], A1.p);
        keepLarger(v[1], A2.p - v[0]);
        ruleT();
        break;
    case 7:
    case 9:
    case 16:
    case 20:
        v[1] += L.p;
        keepLarger(v[0], A1.p);
        keepLarger(v[1], A2.p);
        ruleT();
        break;
    case 3:
    case 4:
    case 5:
        v[1] += L.p;
        v[2] += L.q * 0.5;
        keepLarger(v[1], A2.p);
        keepLarger(v[2], A2.q);
        keepLarger(v[3], A2.p);
        keepLarger(v[0], A1.p);
        break;
    case 6:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 23:
    case 24:
        ruleC();
        break;
    case 19:
        keepLarger(v[0], A1.p);
        keepLarger(v[1], A2.p);
        keepLarger(v[3], A2.p);
        break;
    case 21:
        switch (style & 0xFF) {
        case 21:
        case 53:
        case 85: ruleC(); break;
        case 117: v[1] += L.p; break;
        case 149:
        case 181:
        case 213: v[2] += L.q; break;
        default: break;
        }
        break;
    case 22:
        switch (style & 0xFF16) {
        case 22: ruleC(); break;
        case 278:
            v[1] += L.p;
            keepLarger(v[1], A2.p);
            keepLarger(v[2], A2.q);
            keepLarger(v[0], A1.p);
            break;
        default: break;
        }
        break;
    default:
        break;
    }
}

} // namespace kvx
