#include "ZentrelClient/Controllers/ZTViewport.h"

#include "Widgora/PropInfo/XPropInfo.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace kvx {

CZTViewport::CZTViewport() = default;

CZTViewport::~CZTViewport()
{
    DetachController(false, CT_SELECT);
}

CZentrelViewBase *CZTViewport::GetView() const
{
    IControllerHost *host = GetHost();
    return host ? host->ControllerView() : nullptr;
}

IControllerHost *CZTViewport::GetHost() const
{
    return dynamic_cast<IControllerHost *>(Window());
}

CTessarin *CZTViewport::GetTessarin() const
{
    CZentrelViewBase *view = GetView();
    return view ? view->GetTessarin() : nullptr;
}

CZTController *CZTViewport::GetController() const
{
    return dynamic_cast<CZTController *>(Controller());
}

int CZTViewport::CurrentTool() const
{
    CZTController *controller = GetController();
    return controller ? int(controller->GetType()) : m_tool;
}

bool CZTViewport::Activate()
{
    if (!nmMCV::CViewport::Activate())
        return false;
    if (CZentrelViewBase *view = GetView())
        CZTSelChanger changes(view, false);
    return true;
}

bool CZTViewport::CreateController()
{
    DetachController(true, m_tool);
    CZTController *made = CControllerFactory::Create(m_tool, *this);
    AdoptController(made);
    return made != nullptr;
}

void CZTViewport::DetachController(bool notify, int next)
{
    CZTController *controller = GetController();
    if (!controller) {
        DropController();
        return;
    }
    if (CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo())
        catalogue->releasePropAgent(controller);
    if (notify)
        controller->OnDeactivate(CONTROLLER_TYPE_ENUM(next));
    DropController();
}

bool CZTViewport::IsChartReadOnly() const
{
    CZentrelViewBase *view = GetView();
    if (XChart *chart = view ? view->GetXChart() : nullptr; chart && !chart->IsEditable())
        return true;
    IControllerHost *host = GetHost();
    CZTModel *model = host ? host->ControllerModel() : nullptr;
    return model && model->IsReadOnly();
}

void CZTViewport::SetTool(int type, bool force, bool restoreEditing)
{
    // The read-only test is the view's: it holds whether or not a controller is current.
    if (!force && !isViewingTool(type) && IsChartReadOnly())
        type = CT_SELECT;
    // A type no controller is made for leaves the select tool, the text editor without a
    // pending target among them.
    if (type == CT_TEXT_EDIT ? !m_editorInfo.HasTarget() : !CControllerFactory::IsBuilt(type))
        type = CT_SELECT;
    m_tool = type;
    CZentrelViewBase *view = GetView();
    if (QWidget *client = Client())
        client->setCursor(Qt::ArrowCursor);
    std::optional<CZTSelChanger> changes;
    std::optional<CZTViewUpdator> updator;
    if (view) {
        changes.emplace(view, false);
        updator.emplace(view);
    }
    bool active = Activate();
    if (!active && (m_tool == CT_TEXT_EDIT || m_tool == CT_COMMENT)) {
        m_tool = CT_SELECT; // the editor could not start: back to selecting
        active = Activate();
    }
    if (!active) {
        // Without a controller the view's own clicks select: its marks show.
        if (IControllerHost *host = GetHost())
            host->ShowSelectionMarks(true, false);
        return;
    }
    CZTController *controller = GetController();
    if (!controller)
        return;
    std::optional<CZTSelChanger> second;
    if (view)
        second.emplace(view, false);
    if (restoreEditing)
        controller->KeepSelection();
    if (controller->ShowsSelection())
        controller->ShowSelection(true, false);
    else
        controller->ShowSelection(false, true);
    controller->OnActivate();
}

int CZTViewport::RequestTool(int type, bool force, bool post, int argument)
{
    if (!force && type == CurrentTool())
        return type;
    IControllerHost *host = GetHost();
    if (!host)
        return 0;
    if (post)
        return host->PostToolSwitch(type, argument & 0xFF) ? type : 0;
    host->SendToolSwitch(type, argument & 0xFF);
    return type;
}

void CZTViewport::StartEditor(CZTElement *element, const int *size, int a, int b, int mode,
                              bool force, bool post, int argument)
{
    if (!element)
        return;
    if (mode == 0 && !size)
        mode = 2;
    m_editorInfo.Set(element, size, mode, a, b);
    // A comment is edited by the comment tool, every other text by the text-edit tool.
    RequestTool(element->GetType() == zteComment ? CT_COMMENT : CT_TEXT_EDIT, force, post,
                argument);
}

bool CZTViewport::RestartCreationTool()
{
    CZTController *controller = GetController();
    if (!controller || !isPositionTool(controller->GetType()))
        return false;
    RequestTool(controller->GetType(), true, false, 0);
    return true;
}

bool CZTViewport::OnSetCursor(QPoint point)
{
    CZTController *controller = GetController();
    return controller && controller->UpdateCursor(point);
}

bool CZTViewport::CanCut() const
{
    CZTController *controller = GetController();
    return controller && controller->CanCut();
}

bool CZTViewport::CanCopy() const
{
    CZTController *controller = GetController();
    return controller && controller->CanCopy();
}

bool CZTViewport::CanPaste() const
{
    CZTController *controller = GetController();
    return controller && controller->CanPaste();
}

bool CZTViewport::CanDelete() const
{
    CZTController *controller = GetController();
    return controller && controller->CanDelete();
}

bool CZTViewport::CanShowProperties() const
{
    CZTController *controller = GetController();
    return controller && controller->CanShowProperties();
}

bool CZTViewport::UsesTracker() const
{
    CZTController *controller = GetController();
    return controller && controller->UsesTracker();
}

bool CZTViewport::IsRepeatable() const
{
    CZTController *controller = GetController();
    return controller && controller->IsRepeatable();
}

bool CZTViewport::ShowsCreateCount() const
{
    CZTController *controller = GetController();
    return controller && controller->ShowsCreateCount();
}

int CZTViewport::IncrementRepeatCount()
{
    CZTController *controller = GetController();
    return controller ? controller->IncrementCreateCount() : 0;
}

int CZTViewport::GetRepeatCount() const
{
    CZTController *controller = GetController();
    return controller ? controller->GetCreateCount() : 1;
}

} // namespace kvx
