#pragma once
// CPlainTextLooks: the looks of a new plain free text as a property list for the model's
// InsertFloatingObject: a text drawing over `rect` with no shadow, no border, a transparent
// background, left alignment and no word wrap. The list points into this object: keep it
// alive while the list is used.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ZentrelClient/Model/XPropList.h"

namespace kvx {

class CPlainTextLooks
{
public:
    explicit CPlainTextLooks(const CDRect &rect);
    CPlainTextLooks(const CPlainTextLooks &) = delete;
    CPlainTextLooks &operator=(const CPlainTextLooks &) = delete;

    CXPropList &List() { return m_list; }

private:
    XPropAuto<CDrawingStyleProp> m_drawing;
    XPropAuto<CBoxShadowProp> m_shadow;
    XPropAuto<CBoxStyleProp> m_box;
    XPropAuto<CTextStyleProp> m_layout;
    CXPropList m_list;
};

} // namespace kvx
