#include "Tessarin/Elements/SelectionInfo.h"

namespace kvx {

CDRect CSelectionInfo::GetSelTrackRect(const CDRect &rect, const CDSize &halfSize,
                                       EHitTestType handle)
{
    const CDPoint centre = rect.CenterPoint();
    CDPoint anchor;
    switch (static_cast<int>(handle)) {
    case 1:
        anchor = {rect.left, rect.top};
        break;
    case 2:
        anchor = {centre.x, rect.top};
        break;
    case 3:
        anchor = {rect.right, rect.top};
        break;
    case 4:
        anchor = {rect.right, centre.y};
        break;
    case 5:
        anchor = {rect.right, rect.bottom};
        break;
    case 6:
        anchor = {centre.x, rect.bottom};
        break;
    case 7:
        anchor = {rect.left, rect.bottom};
        break;
    case 8:
        anchor = {rect.left, centre.y};
        break;
    default:
        break;
    }
    return {anchor.x - halfSize.cx, anchor.y - halfSize.cy, anchor.x + halfSize.cx,
            anchor.y + halfSize.cy};
}

} // namespace kvx
