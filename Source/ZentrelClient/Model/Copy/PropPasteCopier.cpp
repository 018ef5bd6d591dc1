#include "ZentrelClient/Model/Copy/PropPasteCopier.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "ZentrelClient/Model/Copy/DrawingCopier.h"

namespace kvx {

CPropPasteCopier::CPropPasteCopier(IXPropSelector *selector, IXFieldAssigner *assigner)
    : CPropCopier(selector, assigner)
{}

bool CPropPasteCopier::preAnalyze(XProperty *property)
{
    // The selector is asked first (by the copier's own check, on what is left of the
    // property).
    if (!property || !XGetProject(Destination()))
        return false;
    if (property->GetPropId() == xpDrawingStyle) {
        auto *style = dynamic_cast<CDrawingStyleProp *>(property);
        if (style && (style->m_members & CDrawingStyle::mAnchor) &&
            (style->m_anchorMode == CDrawingCopier::kAnchoredToPage ||
             style->m_anchorMode == CDrawingCopier::kAnchoredToBox)) {
            XPropAuto<CDrawingStyleProp> unanchored(0);
            unanchored.CopyFrom(*style);
            unanchored.m_anchor.Release();
            unanchored.m_members &= ~CDrawingStyle::mAnchor;
            return CPropCopier::preAnalyze(&unanchored);
        }
        return CPropCopier::preAnalyze(property);
    }
    if (property->GetPropId() == xpAuxLineStyle) {
        if (auto *style = dynamic_cast<CAuxLineStyleProp *>(property)) {
            XPropAuto<CAuxLineStyleProp> unjoined(0);
            unjoined.CopyFrom(*style);
            unjoined.m_members &= ~(CAuxLineStyle::mFirstPosition | CAuxLineStyle::mSecondPosition);
            unjoined.m_firstPosition.Release();
            unjoined.m_secondPosition.Release();
            return CPropCopier::preAnalyze(&unjoined);
        }
    }
    return CPropCopier::preAnalyze(property);
}

} // namespace kvx
