// The legend-key tool: the clicks on a legend's keys, its way out, and Clear of the active key.

#include "ZentrelClient/Controllers/LegendItmController.h"

#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/LegendToolTexts.h"

#include <QtWidgets/QWidget>

namespace kvx {

using namespace nmLegendToolText;

CLegendItmController::CLegendItmController(int type)
    : m_nType(type)
{}

CLegendItmController::~CLegendItmController() = default;

QString CLegendItmController::GetSheetTitle() const
{
    return legendToolString(kLegendToolTitle);
}

CZTLegendItem *CLegendItmController::GetActiveKey() const
{
    CZTSelection *selection = GetSelection();
    auto *key = selection ? dynamic_cast<CZTLegendItem *>(selection->GetActiveElement()) : nullptr;
    return key && key->GetZTLegend() && key->GetEntry() ? key : nullptr;
}

bool CLegendItmController::IsActiveItemHit(const CLegendHitTestInfo *hit) const
{
    CZTLegendItem *active = GetActiveKey();
    return hit && hit->GetItem() && active && hit->GetItem() == active;
}

void CLegendItmController::Activate(CZTElement *key)
{
    if (CZentrelViewBase *view = GetView(); view && key)
        view->SetActiveElement(key, true, true, true, true);
}

int CLegendItmController::AnalyseClick(QPoint point, bool leave)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return clickNone;
    int result = clickNone;
    {
        CZTViewUpdator updator(view);
        CHitTestInfo hit;
        auto *legendHit = HitTest(point, hit) ? dynamic_cast<CLegendHitTestInfo *>(
                                                    hit.GetElHitTestInfo())
                                              : nullptr;
        CZTLegendItem *active = GetActiveKey();
        CZTLegendItem *item = legendHit ? legendHit->GetItem() : nullptr;
        if (item && active && item->GetZTLegend() == active->GetZTLegend()) {
            result = legendHit->GetPart() == CLegendHitTestInfo::partText ? clickText
                                                                          : clickSample;
            if (item != active) {
                Activate(item);
                result |= clickSwitched;
            }
            return result;
        }
    }
    if (leave) {
        // Another legend's key, the legend's frame or anything else: the tool ends with what
        // the click hit selected.
        m_bSelectLegendOnLeave = false;
        XPtr<CZTController> self(this);
        OnDoubleClick(point);
    }
    return clickNone;
}

bool CLegendItmController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    XPtr<CZTController> self(this);
    const int result = AnalyseClick(point, true);
    if ((result & clickText) && !(result & clickSwitched) && !IsReadOnly())
        if (CZTLegendItem *key = GetActiveKey())
            StartEditing(key, nullptr, 0, 0, 0);
    return true;
}

bool CLegendItmController::OnLButtonDblClk(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CHitTestInfo hit;
    auto *legendHit = view && HitTest(point, hit)
                          ? dynamic_cast<CLegendHitTestInfo *>(hit.GetElHitTestInfo())
                          : nullptr;
    XPtr<CZTController> self(this);
    if (IsActiveItemHit(legendHit)) {
        view->OnCommand(nmCommand::kFormatLegendKey);
        return true;
    }
    m_bSelectLegendOnLeave = false;
    OnDoubleClick(point);
    return true;
}

bool CLegendItmController::OnRButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    // A key of the legend becomes active before the menu shows; a click elsewhere leaves.
    XPtr<CZTController> self(this);
    AnalyseClick(point, true);
    return false; // the window's menu request shows the tool's menu
}

bool CLegendItmController::UpdateCursor(QPoint point)
{
    CHitTestInfo hit;
    auto *legendHit = HitTest(point, hit)
                          ? dynamic_cast<CLegendHitTestInfo *>(hit.GetElHitTestInfo())
                          : nullptr;
    if (IsActiveItemHit(legendHit) && legendHit->GetPart() == CLegendHitTestInfo::partText)
        return SetHitCursor(htText);
    return false;
}

void CLegendItmController::OnDeactivate(CONTROLLER_TYPE_ENUM)
{
    CZentrelViewBase *view = GetView();
    if (CZTSelection *selection = GetSelection())
        selection->SetSelectionType(CZTSelection::stElements);
    if (!m_bSelectLegendOnLeave || !view)
        return;
    if (CZTLegendItem *key = GetActiveKey())
        view->SetActiveElement(key->GetZTLegend(), true, true, true, true);
}

bool CLegendItmController::CanClearKey() const
{
    CZTLegendItem *key = GetActiveKey();
    return key && !const_cast<CLegendItmController *>(this)->IsReadOnly() &&
           key->GetZTLegend()->GetLegendItemList().size() > 1;
}

CLegendItmController::EClear CLegendItmController::ClearKey()
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    if (!view || !model || GetType() != CT_LEGEND_ITEM || !CanClearKey())
        return EClear::NotAllowed;
    if (zt::platform::prompter().Message(view, legendToolString(kDeleteKeyQuestion), QString(),
                                         zt::platform::MB_YESNO,
                                         zt::platform::MB_ICONQUESTION) != zt::platform::IDYES)
        return EClear::Declined;
    // The legend may have changed while the question was open: its keys read again.
    CZTLegendItem *key = GetActiveKey();
    if (!key || !CanClearKey())
        return EClear::NotAllowed;
    const std::vector<CZTLegendItem *> &keys = key->GetZTLegend()->GetLegendItemList();
    XPtr<XObj> before, after;
    for (std::size_t at = 0; at < keys.size(); ++at)
        if (keys[at] == key) {
            if (at > 0)
                before = keys[at - 1]->GetXObj();
            if (at + 1 < keys.size())
                after = keys[at + 1]->GetXObj();
        }
    if (!before && !after)
        return EClear::NotAllowed;
    XPtr<XObj> entry(key->GetXObj());
    XPtr<CZTController> self(this);
    bool deleted = false;
    {
        CZTSelChanger changes(view, false);
        CZTTransaction step(model, legendToolString(kDeleteKeyStep), view);
        // The legend's own removal: it notes the key's place, so that Undo puts it back there.
        auto *item = dynamic_cast<CDrawingLegendItem *>(key->GetEntry());
        CDrawingLegend *legend = item ? item->Legend() : nullptr;
        deleted = legend && legend->RemoveItem(item);
        if (!deleted)
            step.Cancel();
        else
            deleted = step.End() == 0;
    }
    if (!deleted)
        return EClear::Failed;
    // The legend's keys are made anew from the model: the neighbour found by its entry.
    if (CZTElement *next = CSelectControllerBoxes::Find(GetChart(), (after ? after : before).Get()))
        Activate(next);
    return EClear::Deleted;
}

void CLegendItmController::Delete(bool)
{
    ClearKey();
}

bool CLegendItmController::HasCommand(unsigned id) const
{
    return id == nmCommand::kClearLegendKey || id == nmCommand::kEditClear;
}

bool CLegendItmController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    if (!HasCommand(state.m_nID))
        return false;
    state.Enable(CanClearKey());
    return true;
}

bool CLegendItmController::HandleCommand(unsigned id)
{
    if (!HasCommand(id))
        return false;
    ClearKey();
    return true;
}

} // namespace kvx
