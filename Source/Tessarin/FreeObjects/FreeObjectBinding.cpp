// How a free object is bound to its anchor, for storing in the drawing's style.

#include "Tessarin/FreeObjects/FreeObjectBinding.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"

#include <algorithm>
#include <array>

namespace kvx {

namespace {
/// The eight reference points of a rectangle: the corners and edge middles clockwise from
/// the top-left.
std::array<CDPoint, 8> bindingPoints(const CDRect &rect)
{
    const CDPoint centre = rect.CenterPoint();
    return {{{rect.left, rect.top},
             {centre.x, rect.top},
             {rect.right, rect.top},
             {rect.right, centre.y},
             {rect.right, rect.bottom},
             {centre.x, rect.bottom},
             {rect.left, rect.bottom},
             {rect.left, centre.y}}};
}
} // namespace

int FreeObjectBinding(const CDRect &rect, CZTElement *anchor)
{
    CDRect reference;
    double band = 0.0;
    auto *chart = dynamic_cast<IElementHost *>(anchor);
    if (auto *box = dynamic_cast<CZTBox *>(anchor)) {
        reference = CDRect(box->GetPosition(), box->GetAdjustedSize());
    } else if (chart) {
        reference = chart->Geometry().GetChartRect(false);
        band = chart->Items().GetHeaderHeight(false) + chart->Items().GetTitleHeight(false);
    } else {
        return 0;
    }
    bool belowTitles = false;
    if (band > geometryTolerance && reference.top + band <= rect.top) {
        reference.top += band;
        belowTitles = true;
    }
    if (chart) {
        reference.UnionRect(rect);
        const CDPoint centre = rect.CenterPoint();
        const double width = reference.Width();
        const double height = reference.Height();
        int binding = 0;
        const double x = centre.x - reference.left;
        binding |= x <= width / 3 ? dbLeft : (x <= 2 * width / 3 ? dbCenter : dbRight);
        const double y = centre.y - reference.top;
        binding |= y <= height / 3 ? (belowTitles ? dbBelowTitles : dbTop)
                                   : (y <= 2 * height / 3 ? dbMiddle : dbBottom);
        return binding;
    }
    const auto anchorPoints = bindingPoints(reference);
    const auto objectPoints = bindingPoints(rect);
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int index = 0; index < 8; ++index) {
        const double dx = anchorPoints[index].x - objectPoints[index].x;
        const double dy = anchorPoints[index].y - objectPoints[index].y;
        const double distance = dx * dx + dy * dy;
        if (index == 0 || distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    const int horizontal = nearest >= 2 && nearest <= 4 ? dbRight : dbLeft;
    const int vertical = nearest >= 4 && nearest <= 6 ? dbBottom : dbTop;
    return horizontal | vertical;
}

} // namespace kvx
