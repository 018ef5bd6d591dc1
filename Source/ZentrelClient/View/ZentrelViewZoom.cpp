// The main chart view's zoom box and scale dialog: the value the frame's zoom box sends (a
// percentage, fit to the window, fit to the width, the dialog), the dialog over the view's
// scales, the zoom box kept showing the view's zoom and limits, and the keys + and -. Each
// zoom closes the in-place editor before the geometry under it changes.

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/ScaleDialog.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

namespace kvx {

int CZentrelView::OnZoomBox(int value)
{
    g_fnForceCloseActiveEditor();
    CZTViewZoomCommands &zoom = ZoomCommands();
    switch (value) {
    case nmZTUI::ToolBar::CScaleHolderEx::kFitToWindow:
        zoom.DoZoomToFit();
        break;
    case nmZTUI::ToolBar::CScaleHolderEx::kFitToWidth:
        zoom.DoZoomToWidth();
        break;
    case nmZTUI::ToolBar::CScaleHolderEx::kCustom:
        OnScaleDialog();
        break;
    default:
        // Beyond the limits (under 1 % among them) the zoom stays.
        if (value > 0)
            zoom.DoZoomToScale(float(value) / 100.0f, nullptr);
        break;
    }
    setFocus(Qt::OtherFocusReason);
    return 0;
}

bool CZentrelView::PostZoomBox(int value)
{
    QPointer<CZentrelView> view(this);
    return QMetaObject::invokeMethod(
        this,
        [view, value] {
            if (view && !view->m_bDestroyed)
                view->OnZoomBox(value);
        },
        Qt::QueuedConnection);
}

void CZentrelView::OnScaleDialog()
{
    int scale = 0;
    if (CommonShowScaleDialog(this, this, scale) == 0)
        return; // cancelled: nothing changes
    OnZoomBox(scale);
}

void CZentrelView::OnVkAdd(unsigned)
{
    g_fnForceCloseActiveEditor();
    ZoomCommands().DoZoomIn();
}

void CZentrelView::OnVkSubtract(unsigned)
{
    g_fnForceCloseActiveEditor();
    ZoomCommands().DoZoomOut();
}

void CZentrelView::RegisterZoomCommands()
{
    ViewCommands().Register(
        nmCommand::kZoomScale, [this](unsigned) { OnScaleDialog(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(true);
            auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
            auto *frame = app ? dynamic_cast<CMainFrameBase *>(app->GetMainWnd()) : nullptr;
            auto *holder = frame ? dynamic_cast<nmZTUI::ToolBar::CScaleHolderEx *>(
                                       frame->GetToolbarDataHolder(nmCommand::kZoomScale))
                                 : nullptr;
            if (!holder)
                return;
            float minimum = 0, maximum = 0;
            GetZoomMinMax(minimum, maximum);
            holder->Update(double(minimum), double(maximum),
                           double(CZTZoomView::GetZoomLevel()));
        });
}

} // namespace kvx
