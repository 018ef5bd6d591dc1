#pragma once

// The boxes of a laid-out chart that cast a shadow, each position asked as the layout asks it
// (conditional formats applied), for tests that check the shadow reach's list of them.

#include "ChartGeometrySupport.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/Model/XChPosition.h"

#include <cstddef>

namespace kvx::test::chartgeometry {

/// How many boxes of `chart`'s tree (hidden ones in) cast a shadow.
inline std::size_t shadowCasters(CTessarin &chart)
{
    std::size_t casting = 0;
    for (CZTGroupBox *node : nodesOf(chart, wfHidden)) {
        XChPosition *position = node->GetXPosition();
        CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        if (object && object->GetProp(&shadow, true) && shadow.m_style != ssNone)
            ++casting;
    }
    return casting;
}

} // namespace kvx::test::chartgeometry
