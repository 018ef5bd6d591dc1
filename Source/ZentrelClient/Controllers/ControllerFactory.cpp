#include "ZentrelClient/Controllers/ControllerFactory.h"

#include "Panovex/App/ChartAppImpl.h"
#include "ZentrelClient/Controllers/NewPositionController.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Controllers/ZoomPanController.h"
#include "ZentrelClient/Controllers/ZoomRectController.h"

namespace kvx {

bool CControllerFactory::IsBuilt(int type)
{
    return isViewingTool(type) || isPositionTool(type);
}

CZTController *CControllerFactory::Create(int type, CZTViewport &viewport)
{
    (void)viewport; // the controllers attach to it when it adopts them
    CZTController *made = nullptr;
    switch (type) {
    case CT_ZOOM_RECT:
        made = new CZoomRectController;
        break;
    case CT_ZOOM_PAN:
        made = new CZoomPanController;
        break;
    case CT_NEW_MANAGER:
    case CT_NEW_ASSISTANT:
    case CT_NEW_SUBORDINATE:
    case CT_NEW_LEFT_PEER:
    case CT_NEW_RIGHT_PEER:
        made = new CNewPositionController(CONTROLLER_TYPE_ENUM(type));
        break;
    case CT_TEXT_EDIT:
        // The in-place editor's tool needs a pending target, and no other editor that stays.
        if (!viewport.EditorInfo().HasTarget() || !g_fnForceCloseActiveEditor())
            return nullptr;
        made = new CTextEditController;
        break;
    default:
        return nullptr; // not built yet, 11, 27 or outside the table
    }
    made->AddRef();
    return made;
}

} // namespace kvx
