#include "ZentrelClient/View/ViewBranchStyles.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Stepmora/Dialogs/AdvChartStylesDlg.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/NewPositionController.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/BranchStyleTexts.h"
#include "ZentrelClient/View/ChartStyleItems.h"
#include "ZentrelClient/View/ViewSelectedBoxes.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <map>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// The advanced chart style dialog over the view, its hints in the view's status bar.
int chooseInDialog(int style, CZentrelView &view)
{
    return ChooseAdvChartStl(style, &view, &view);
}

CViewBranchStyles::AdvancedChooser &advancedChooser()
{
    static CViewBranchStyles::AdvancedChooser chooser = chooseInDialog;
    return chooser;
}

/// The branch style held by the group layout of `position`; -1 for none.
int groupLayoutStyle(XChPosition *position)
{
    XPropAuto<CGroupLayoutProp> layout(CGroupLayout::mBranchStyle);
    CDataUnknown *data = position ? static_cast<XObj *>(position)->AsDataUnknown() : nullptr;
    if (!data || !data->GetProp(&layout, false) || !(layout.m_members & CGroupLayout::mBranchStyle))
        return -1;
    return layout.m_branchStyle;
}

/// The branch layout item of the box entry of every design the chart's project lists.
std::vector<XPtr<CDesignItem>> branchLayoutItems(CZTModel *model)
{
    std::vector<XPtr<CDesignItem>> items;
    XPtr<XIterator> designs;
    if (auto *project = dynamic_cast<XChProject *>(model ? model->GetProject() : nullptr))
        project->GetBoxDesigns(&designs);
    if (!designs)
        return items;
    designs->xiRestart();
    for (XPtr<XObj> object; designs->Next(object);) {
        auto *design = dynamic_cast<XChBoxDesign *>(object.Get());
        XPtr<XObj> list;
        if (!design || !design->FindList(-1, &list) || !list)
            continue;
        auto *entry = dynamic_cast<CDesignList *>(list.Get());
        XPtr<CDesignItem> item;
        if (entry && entry->FindItem(xpBranchLayout, &item) && item)
            items.push_back(item);
    }
    return items;
}

/// Whether the select tool is current: its controller, or the tool chosen while the view
/// makes no controller of its own for it.
bool selectToolCurrent(CZentrelView &view)
{
    CZTController *controller = view.Viewport().GetController();
    return controller ? controller->GetType() == CT_SELECT : view.GetCurrentTool() == CT_SELECT;
}

/// The tool current: its controller's type, else the tool chosen.
int currentTool(CZentrelView &view)
{
    CZTController *controller = view.Viewport().GetController();
    return controller ? int(controller->GetType()) : view.GetCurrentTool();
}

} // namespace

CViewBranchStyles::CViewBranchStyles(CZentrelView &view)
    : m_view(view)
{}

void CViewBranchStyles::SetAdvancedChooser(AdvancedChooser chooser)
{
    advancedChooser() = chooser ? std::move(chooser) : AdvancedChooser(chooseInDialog);
}

void CViewBranchStyles::Register()
{
    auto &table = m_view.ViewCommands();
    table.RegisterRange(
        CChartStyleItems::kFirstCommand, CChartStyleItems::kLastStyleCommand,
        [this](unsigned id) {
            std::int32_t style = 0;
            if (CanApplyBranchStyle() && CChartStyleItems::StyleOfCommand(id, style))
                ApplyStyle(style);
        },
        [this](CCmdUIState &state) { updateItem(state.m_nID, state); });
    table.Register(
        CChartStyleItems::kAdvancedCommand, [this](unsigned) { chooseAdvanced(); },
        [this](CCmdUIState &state) { updateAdvanced(state); });
    // The gallery's button: the frame drops the gallery; the command itself changes nothing.
    table.Register(
        nmCommand::kChartStyles, [](unsigned) {},
        [this](CCmdUIState &state) { state.Enable(CanApplyBranchStyle()); });
}

bool CViewBranchStyles::CanApplyBranchStyle() const
{
    CZTController *controller = m_view.Viewport().GetController();
    if (m_view.IsMasterPageMode() || !m_view.GetModel() || !m_view.GetXSubChart())
        return false;
    if (selectToolCurrent(m_view))
        return !m_view.Viewport().IsChartReadOnly() && !(controller && controller->IsReadOnly());
    return controller && isPositionTool(controller->GetType());
}

int CViewBranchStyles::toolStyle() const
{
    auto *tool = dynamic_cast<CNewPositionController *>(m_view.Viewport().GetController());
    return tool ? tool->GetBranchStyle() : -1;
}

const CViewBranchStyles::SSelectionStyles &CViewBranchStyles::selectionStyles() const
{
    SSelectionStyles key;
    key.key = CSelectionStateKey::Of(m_view);
    key.read = true;
    SSelectionStyles &kept = m_selectionStyles;
    if (kept.read && key.key == kept.key)
        return kept;
    const std::vector<CZTGroupBox *> boxes = CViewSelectedBoxes::Of(m_view);
    key.hasPositions = !boxes.empty();
    bool first = true;
    for (CZTGroupBox *box : boxes) {
        if (!box->GetParent()) {
            key.commonStyle = -1;
            break;
        }
        int style = box->GetGroupStyle();
        if (style == CGroupLayout::noBranchStyle && box->GetParent()->GetParent())
            style = groupLayoutStyle(box->GetParent()->GetXPosition());
        if (!first && style != key.commonStyle) {
            key.commonStyle = -1;
            break;
        }
        key.commonStyle = style;
        first = false;
    }
    kept = key;
    return kept;
}

bool CViewBranchStyles::HasSelectedPositions() const
{
    return selectionStyles().hasPositions;
}

int CViewBranchStyles::GetCommonGroupStyle() const
{
    return selectionStyles().commonStyle;
}

void CViewBranchStyles::UpdateCacheOfStyles(int &selected, int &otherDefault,
                                            int &assistantDefault) const
{
    selected = otherDefault = assistantDefault = -1;
    if (!selectToolCurrent(m_view))
        return;
    if (HasSelectedPositions())
        selected = GetCommonGroupStyle();
    else
        GetDefaultBranchStyles(otherDefault, assistantDefault);
}

bool CViewBranchStyles::ApplyStyle(std::int32_t style)
{
    if (selectToolCurrent(m_view) && HasSelectedPositions())
        return applyToSelection(style);
    const bool changed = SetDefaultBranchStyle(style);
    if (auto *tool = dynamic_cast<CNewPositionController *>(m_view.Viewport().GetController()))
        tool->SetBranchStyle(style);
    return changed;
}

bool CViewBranchStyles::applyToSelection(std::int32_t style)
{
    CZTModel *model = m_view.GetModel();
    if (!model || m_view.Viewport().IsChartReadOnly())
        return false;
    // The chosen boxes under each manager, regrouped in the style together.
    std::map<CZTGroupBox *, nmZTUI::View::CXObjList> byParent;
    std::vector<CZTGroupBox *> order;
    for (CZTGroupBox *box : CViewSelectedBoxes::Of(m_view)) {
        CZTGroupBox *parent = box->GetParent();
        if (!parent)
            continue;
        if (!byParent.count(parent))
            order.push_back(parent);
        byParent[parent].AddTail(static_cast<XObj *>(box->GetXPosition()));
    }
    if (order.empty())
        return false;
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, branchStyleString(nmBranchStyleText::kChangeChartStyle));
    for (CZTGroupBox *parent : order) {
        const XCommand regroup(static_cast<XIterator *>(&byParent[parent]), style);
        // A refusal of the model (its result) is no change: the step goes.
        const int rc = model->ExecuteCommand(CZTCommand(&regroup, nullptr, 2));
        if (rc != 0 || model->LastResult() < 0) {
            step.Cancel();
            return false;
        }
    }
    return step.End() == 0;
}

void CViewBranchStyles::GetDefaultBranchStyles(int &otherFamilies, int &assistantFamily) const
{
    otherFamilies = assistantFamily = -1;
    bool first = true;
    for (const XPtr<CDesignItem> &item : branchLayoutItems(m_view.GetModel())) {
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle |
                                            CBranchLayout::mAssistantStyle);
        if (!item->GetProp(&layout, false))
            continue;
        const int other = (layout.m_members & CBranchLayout::mBranchStyle) ? layout.m_branchStyle
                                                                          : -1;
        const int assistant =
            (layout.m_members & CBranchLayout::mAssistantStyle) ? layout.m_assistantStyle : -1;
        if (first) {
            otherFamilies = other;
            assistantFamily = assistant;
            first = false;
            continue;
        }
        if (other != otherFamilies)
            otherFamilies = -1;
        if (assistant != assistantFamily)
            assistantFamily = -1;
    }
}

bool CViewBranchStyles::SetDefaultBranchStyle(std::int32_t style)
{
    CZTModel *model = m_view.GetModel();
    const std::vector<XPtr<CDesignItem>> items = branchLayoutItems(m_view.GetModel());
    if (!model || items.empty() || m_view.Viewport().IsChartReadOnly())
        return false;
    const bool assistant = CChartStyleItems::IsAssistant(style);
    XPropAuto<CBranchLayoutProp> layout(assistant ? CBranchLayout::mAssistantStyle
                                                  : CBranchLayout::mBranchStyle);
    (assistant ? layout.m_assistantStyle : layout.m_branchStyle) = style;
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, branchStyleString(nmBranchStyleText::kChangeDefaultStyle));
    for (const XPtr<CDesignItem> &item : items) {
        if (model->ExecuteCommand(CZTCommand(static_cast<XObj *>(&layout),
                                             static_cast<XObj *>(item.Get()), nullptr, 2)) != 0) {
            step.Cancel();
            return false;
        }
    }
    return step.End() == 0;
}

void CViewBranchStyles::updateItem(unsigned id, CCmdUIState &state) const
{
    std::int32_t style = 0;
    if (!CanApplyBranchStyle() || !CChartStyleItems::StyleOfCommand(id, style)) {
        state.Enable(false);
        return;
    }
    const int tool = currentTool(m_view);
    if (isPositionTool(tool)) {
        const bool assistantTool = tool == CT_NEW_ASSISTANT;
        const bool enabled = CChartStyleItems::IsAssistant(style) == assistantTool;
        state.Enable(enabled);
        const int current = toolStyle();
        state.SetCheck(enabled && current != 0 && current == style ? 1 : 0);
        return;
    }
    state.Enable(true);
    int selected = -1, other = -1, assistant = -1;
    UpdateCacheOfStyles(selected, other, assistant);
    const bool check = HasSelectedPositions() ? selected == style
                                              : (other == style || assistant == style);
    state.SetCheck(check ? 1 : 0);
}

void CViewBranchStyles::updateAdvanced(CCmdUIState &state) const
{
    if (!CanApplyBranchStyle() || !advancedChooser()) {
        state.Enable(false);
        return;
    }
    const int tool = currentTool(m_view);
    if (isPositionTool(tool)) {
        state.Enable(tool != CT_NEW_ASSISTANT);
        state.SetCheck(CChartStyleItems::IsAdvanced(toolStyle()) ? 1 : 0);
        return;
    }
    state.Enable(true);
    int selected = -1, other = -1, assistant = -1;
    UpdateCacheOfStyles(selected, other, assistant);
    state.SetCheck(CChartStyleItems::IsAdvanced(HasSelectedPositions() ? selected : other) ? 1
                                                                                          : 0);
}

void CViewBranchStyles::chooseAdvanced()
{
    if (!CanApplyBranchStyle() || !advancedChooser())
        return;
    int style = -1;
    if (isPositionTool(currentTool(m_view)))
        style = toolStyle();
    else if (selectToolCurrent(m_view) && HasSelectedPositions())
        style = GetCommonGroupStyle();
    if (style == -1) {
        int assistant = -1;
        GetDefaultBranchStyles(style, assistant);
    }
    const int chosen = advancedChooser()(style, m_view);
    if (chosen != -1)
        ApplyStyle(chosen);
}

} // namespace kvx
