#include "ZentrelClient/Controllers/ControllerFactory.h"

#include "ZentrelClient/Controllers/CommentController.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/PersonsController.h"
#include "ZentrelClient/Controllers/PictureFieldController.h"
#include "ZentrelClient/Controllers/FreeFormController.h"
#include "ZentrelClient/Controllers/LegendItmController.h"
#include "ZentrelClient/Controllers/MRBChildBoxController.h"
#include "ZentrelClient/Controllers/MoveChartController.h"

#include "Panovex/App/ChartAppImpl.h"
#include "ZentrelClient/Controllers/NewAuxLineController.h"
#include "ZentrelClient/Controllers/NewDependentController.h"
#include "ZentrelClient/Controllers/NewDiagonalLineController.h"
#include "ZentrelClient/Controllers/NewHorVertLineController.h"
#include "ZentrelClient/Controllers/NewLegendController.h"
#include "ZentrelClient/Controllers/NewPeerAndManagerController.h"
#include "ZentrelClient/Controllers/NewPictureController.h"
#include "ZentrelClient/Controllers/NewTextController.h"
#include "ZentrelClient/Controllers/NewZTShapeController.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Controllers/ZoomPanController.h"
#include "ZentrelClient/Controllers/ZoomRectController.h"

namespace kvx {

bool CControllerFactory::IsBuilt(int type)
{
    return type == CT_SELECT || isViewingTool(type) || isPositionTool(type) ||
           isCreationTool(type) || type == CT_MOVE_CHART || type == CT_FREE_FORM ||
           type == CT_COMMENT || type == CT_LEGEND_ITEM || type == CT_MRB_CHILD_BOX ||
           type == CT_FIELDS || type == CT_PERSONS || type == CT_PICTURE_FIELD ||
           // The legend tool opens the legend sheet: offered while the program has one.
           (type == CT_NEW_LEGEND && CNewLegendController::Sheet());
}

CZTController *CControllerFactory::Create(int type, CZTViewport &viewport)
{
    (void)viewport; // the controllers attach to it when it adopts them
    CZTController *made = nullptr;
    switch (type) {
    case CT_SELECT:
        made = new CSelectController;
        break;
    case CT_ZOOM_RECT:
        made = new CZoomRectController;
        break;
    case CT_ZOOM_PAN:
        made = new CZoomPanController;
        break;
    case CT_NEW_MANAGER:
    case CT_NEW_LEFT_PEER:
    case CT_NEW_RIGHT_PEER:
        made = new CNewPeerAndManagerController(CONTROLLER_TYPE_ENUM(type));
        break;
    case CT_NEW_ASSISTANT:
    case CT_NEW_SUBORDINATE:
        made = new CNewDependentController(CONTROLLER_TYPE_ENUM(type));
        break;
    // The creation tools of the page's drawings and lines.
    case CT_NEW_TEXT:
        made = new CNewTextController;
        break;
    case CT_NEW_OCTAGON:
    case CT_NEW_RECTANGLE:
    case CT_NEW_ROUNDED_RECTANGLE:
        made = new CNewZTShapeController(CONTROLLER_TYPE_ENUM(type));
        break;
    case CT_NEW_PICTURE:
        made = new CNewPictureController;
        break;
    case CT_NEW_AUX_LINE:
        made = new CNewAuxLineController;
        break;
    case CT_NEW_DIAGONAL_LINE:
        made = new CNewDiagonalLineController;
        break;
    case CT_NEW_HOR_VERT_LINE:
        made = new CNewHorVertLineController;
        break;
    case CT_NEW_LEGEND:
        if (!CNewLegendController::Sheet())
            return nullptr;
        made = new CNewLegendController;
        break;
    case CT_TEXT_EDIT:
        // The in-place editor's tool needs a pending target, and no other editor that stays.
        if (!viewport.EditorInfo().HasTarget() || !g_fnForceCloseActiveEditor())
            return nullptr;
        made = new CTextEditController;
        break;
    // A box's comment typed into in place; it closes any other active editor as it attaches.
    case CT_COMMENT:
        made = new CCommentController;
        break;
    // The keys of a selected legend, and the rows of a selected multi-record box.
    case CT_LEGEND_ITEM:
        made = new CLegendItmController;
        break;
    case CT_MRB_CHILD_BOX:
        made = new CMRBChildBoxController;
        break;
    // The tools that move the chart and single free-form boxes by dragging.
    case CT_MOVE_CHART:
        made = new CMoveChartController;
        break;
    case CT_FREE_FORM:
        made = new CFreeFormController;
        break;
    // The tools that select single fields inside boxes and move the persons of positions.
    case CT_FIELDS:
        made = new CFieldsController;
        break;
    case CT_PERSONS:
        made = new CPersonsController;
        break;
    case CT_PICTURE_FIELD:
        made = new CPictureFieldController;
        break;
    default:
        return nullptr; // not built yet, 11, 27 or outside the table
    }
    made->AddRef();
    return made;
}

} // namespace kvx
