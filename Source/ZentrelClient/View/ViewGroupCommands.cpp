#include "ZentrelClient/View/ViewGroupCommands.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/Resources/CommandIds.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ViewCommandTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;
using GroupAction = CViewGroupCommands::SAction;
using Binding = CViewGroupCommands::SBinding;

constexpr std::array kActions{
    GroupAction{nmCommand::kGroupLeft, gafGroupLeft},   GroupAction{nmCommand::kGroupRight, gafGroupRight},
    GroupAction{nmCommand::kDemoteLeft, gafDemoteLeft}, GroupAction{nmCommand::kDemoteRight, gafDemoteRight},
    GroupAction{nmCommand::kPromote, gafPromote},       GroupAction{nmCommand::kUngroup, gafUngroup},
    GroupAction{nmCommand::kDemoteBox, gafDemoteBox},   GroupAction{nmCommand::kPromoteBox, gafPromoteBox},
};

// The vertical places: top, title, centre and bottom; the horizontal ones: left, centre, right.
constexpr int kTop = 0, kTitle = 16, kMiddle = 32, kBottom = 48;
constexpr int kLeft = 0, kCentre = 1, kRight = 2;

constexpr std::array kBindings{
    Binding{nmCommand::kBindTopLeft, kTop, kLeft},
    Binding{nmCommand::kBindTopCenter, kTop, kCentre},
    Binding{nmCommand::kBindTopRight, kTop, kRight},
    Binding{nmCommand::kBindTitleLeft, kTitle, kLeft},
    Binding{nmCommand::kBindTitleCenter, kTitle, kCentre},
    Binding{nmCommand::kBindTitleRight, kTitle, kRight},
    Binding{nmCommand::kBindLeftCenter, kMiddle, kLeft},
    Binding{nmCommand::kBindCenterCenter, kMiddle, kCentre},
    Binding{nmCommand::kBindRightCenter, kMiddle, kRight},
    Binding{nmCommand::kBindBottomLeft, kBottom, kLeft},
    Binding{nmCommand::kBindBottomCenter, kBottom, kCentre},
    Binding{nmCommand::kBindBottomRight, kBottom, kRight},
};

/// Whether a floating object may be rebound: not a line label, not anchored to a box.
bool IsBindable(CZTElement *element)
{
    auto *object = dynamic_cast<CZTFreeObj *>(element);
    CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
    return drawing && drawing->Type() != CDrawing::typeLineLabel && !object->IsAnchorToPosition();
}

/// The selection's floating objects that may be rebound; none when boxes are selected too.
std::vector<CZTFreeObj *> BindableObjects(CZTSelection &selection)
{
    std::vector<CZTFreeObj *> bindable;
    CZTElementList objects;
    if (!selection.GetFreeObjects(objects) || objects.IsEmpty())
        return bindable;
    for (CZTElement *element : selection.GetSelectionList())
        if (auto *node = dynamic_cast<CZTGroupBox *>(element); node && node->AsBox())
            return bindable; // a box is selected with them

    for (CZTElement *element : objects)
        if (IsBindable(element))
            bindable.push_back(static_cast<CZTFreeObj *>(element));
    return bindable;
}

} // namespace

CViewGroupCommands::CViewGroupCommands(CZentrelView &view)
    : m_view(view)
{
    Register();
}

std::span<const CViewGroupCommands::SAction> CViewGroupCommands::Actions()
{
    return kActions;
}

std::span<const CViewGroupCommands::SBinding> CViewGroupCommands::Bindings()
{
    return kBindings;
}

const CViewGroupCommands::SBinding *CViewGroupCommands::BindingOf(std::uint32_t id)
{
    const auto *found = std::ranges::find(kBindings, id, &SBinding::id);
    return found == kBindings.end() ? nullptr : found;
}

bool CViewGroupCommands::CanEdit() const
{
    CZTViewport &viewport = const_cast<CZentrelView &>(m_view).Viewport();
    if (!viewport.GetController() && m_view.GetCurrentTool() != CT_SELECT)
        return false;
    return m_view.GetTessarin() && !viewport.IsChartReadOnly();
}

bool CViewGroupCommands::CanRunGroupAction() const
{
    return groupState().canRun;
}

const CViewGroupCommands::SGroupState &CViewGroupCommands::groupState() const
{
    const CSelectionStateKey key = CSelectionStateKey::Of(m_view);
    if (m_groupState.read && m_groupState.key == key)
        return m_groupState;
    SGroupState state;
    state.key = key;
    state.read = true;
    const CZTSelection *selection = m_view.GetSelection();
    state.canRun = selection && m_view.GetTessarin() && !selection->IsMRB();
    if (state.canRun && selection->IsPositions()) {
        std::vector<CZTGroupBox *> boxes;
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *node = dynamic_cast<CZTGroupBox *>(element); node && node->AsBox())
                boxes.push_back(node);
        if (!boxes.empty() && std::all_of(boxes.begin(), boxes.end(),
                                          [](CZTGroupBox *box) { return box->IsFreeForm(); }))
            state.canRun = false;
    }
    if (state.canRun)
        state.allowed = CZTModel::GetAllowedGroupActions(selection->GetSelectionList());
    m_groupState = state;
    return m_groupState;
}

void CViewGroupCommands::UpdateGroupAction(CCmdUIState &state, int bit) const
{
    const SGroupState &group = groupState();
    state.Enable(group.canRun && (group.allowed & bit) != 0);
}

bool CViewGroupCommands::RunGroupAction(int bit)
{
    CZTModel *model = m_view.GetModel();
    CZTSelection *selection = m_view.GetSelection();
    if (!model || !selection || !CanRunGroupAction())
        return false;
    // The list is copied: the layout after the step rebuilds the selection's elements.
    CZTElementList elements;
    for (CZTElement *element : selection->GetSelectionList())
        elements.AddTail(element);
    return model->DoGroupAction(elements, bit);
}

void CViewGroupCommands::UpdateBinding(CCmdUIState &state) const
{
    state.Enable(false);
    state.SetCheck(0);
    CZTSelection *selection = const_cast<CZentrelView &>(m_view).GetSelection();
    if (!selection || !CanEdit())
        return;
    const std::vector<CZTFreeObj *> bindable = BindableObjects(*selection);
    if (bindable.empty())
        return;
    state.Enable(true);
    if (bindable.size() == 1) {
        const SBinding *binding = BindingOf(state.m_nID);
        CZTFreeObj *only = bindable.front();
        state.SetCheck(binding && binding->horizontal == only->GetHorizBinding() &&
                               binding->vertical == only->GetVertBinding()
                           ? 1
                           : 0);
    }
    if (m_view.GetMasterPageMode() && state.m_nID >= nmCommand::kBindTitleLeft &&
        state.m_nID <= nmCommand::kBindTitleRight)
        state.Enable(false);
}

bool CViewGroupCommands::IsEnabled(std::uint32_t id) const
{
    CCmdUIState state(id);
    UpdateBinding(state);
    return state.m_bEnabled;
}

bool CViewGroupCommands::ChangeBinding(int horizontal, int vertical)
{
    CZTModel *model = m_view.GetModel();
    CZTSelection *selection = m_view.GetSelection();
    CTessarin *chart = m_view.GetTessarin();
    if (!model || !selection || !chart || !CanEdit())
        return false;
    const std::vector<CZTFreeObj *> bindable = BindableObjects(*selection);
    if (bindable.empty())
        return false;
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, nmViewCommandText::text(nmViewCommandText::kChangeBindingStep),
                        &m_view);
    bool changed = false;
    for (CZTFreeObj *object : bindable) {
        XPtr<XObj> anchor;
        CDrawingStyleReaders::Anchor(object->GetXDrawing(), &anchor);
        const int kind = anchor ? CDrawing::bindSubChart : CDrawing::bindPage;
        changed =
            model->SetObjectBinding(chart, object, nullptr, kind, horizontal, vertical) || changed;
    }
    if (!changed) {
        step.Cancel();
        return false;
    }
    return step.End() < 10;
}

void CViewGroupCommands::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    for (const SAction &action : kActions) {
        const int bit = action.bit;
        table.Register(
            action.id,
            [this, bit](unsigned) {
                CCmdUIState state(0);
                UpdateGroupAction(state, bit);
                if (state.m_bEnabled)
                    RunGroupAction(bit);
            },
            [this, bit](CCmdUIState &state) { UpdateGroupAction(state, bit); });
    }
    table.RegisterRange(
        nmCommand::kBindTopLeft, nmCommand::kBindBottomRight,
        [this](unsigned id) {
            const SBinding *binding = BindingOf(id);
            if (binding && IsEnabled(id))
                ChangeBinding(binding->horizontal, binding->vertical);
        },
        [this](CCmdUIState &state) { UpdateBinding(state); });
}

} // namespace kvx
