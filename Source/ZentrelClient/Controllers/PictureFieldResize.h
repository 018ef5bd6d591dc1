#pragma once
// CPictureFieldResize: the new size of a picture field's picture after the user dragged one of
// its handles, as an image style to write to the field: a picture that scales (size mode 1)
// gets new scale factors (the width's factor when the width changed, else the height's; with
// the aspect kept both follow), one of any other mode the new width and height, never under
// 1/18 chart unit. It keeps no state.

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CPictureFieldResize
{
public:
    /// The smallest width and height a picture is given, in chart units.
    static constexpr double kMinSize = 1.0 / 18.0;

    /// The style (size members, and the aspect flag with `withAspect`) that gives the picture
    /// of style `old`, drawn at `before` (chart units), the rectangle `after`.
    static CZtImageStyle NewStyle(const CZtImageStyle &old, const CDRect &before,
                                  const CDRect &after, bool withAspect);
};

} // namespace kvx
