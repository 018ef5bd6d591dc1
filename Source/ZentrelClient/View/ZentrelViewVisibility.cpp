#include "ZentrelClient/View/ZentrelViewVisibility.h"

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <cstdint>
#include <vector>

namespace kvx {
namespace {

constexpr std::uint32_t kHideBoxesStep = 74702;
constexpr std::uint32_t kShowBoxesStep = 74703;

const zt::platform::StringTableRegistration visibilityTexts(kClientStringTable,
                                                           {
                                                               {kHideBoxesStep, "Hide boxes"},
                                                               {kShowBoxesStep, "Show boxes"},
                                                           });

/// The selected boxes Hide (`hide`) or Show would change.
std::vector<CZTContentBox *> visibilityTargets(const CZTSelection *selection, bool hide)
{
    std::vector<CZTContentBox *> boxes;
    if (!selection)
        return boxes;
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTContentBox *>(element)
                                                            : nullptr;
        if (box && !box->IsIntermediate() && box->GetXPosition() && box->IsHiddenBox() != hide)
            boxes.push_back(box);
    }
    return boxes;
}

} // namespace

CZentrelViewVisibility::CZentrelViewVisibility(CZentrelView &view)
    : m_view(view)
{
    for (const bool hide : {true, false})
        m_view.ViewCommands().Register(
            hide ? nmCommand::kHideBoxes : nmCommand::kShowBoxes,
            [this, hide](unsigned) { Change(hide); },
            [this, hide](nmZTUI::Commands::CCmdUIState &state) { state.Enable(CanChange(hide)); });
}

bool CZentrelViewVisibility::CanChange(bool hide) const
{
    return m_view.GetTessarin() && m_view.GetModel() && m_view.GetCurrentTool() == CT_SELECT &&
           !m_view.GetMasterPageMode() && !m_view.Viewport().IsChartReadOnly() &&
           Holds(hide);
}

bool CZentrelViewVisibility::Holds(bool hide) const
{
    const CSelectionStateKey key = CSelectionStateKey::Of(m_view);
    if (!m_read || !(key == m_key)) {
        m_key = key;
        m_read = true;
        m_holdsShown = m_holdsHidden = false;
        if (const CZTSelection *selection = m_view.GetSelection())
            for (CZTElement *element : selection->GetSelectionList()) {
                auto *box = element && element->GetType() == zteBox
                                ? dynamic_cast<CZTContentBox *>(element)
                                : nullptr;
                if (!box || box->IsIntermediate() || !box->GetXPosition())
                    continue;
                (box->IsHiddenBox() ? m_holdsHidden : m_holdsShown) = true;
                if (m_holdsHidden && m_holdsShown)
                    break;
            }
    }
    return hide ? m_holdsShown : m_holdsHidden;
}

bool CZentrelViewVisibility::Change(bool hide)
{
    if (!CanChange(hide))
        return false;
    CZTModel *model = m_view.GetModel();
    // The positions first: the step rebuilds the chart's boxes.
    std::vector<XObj *> positions;
    for (CZTContentBox *box : visibilityTargets(m_view.GetSelection(), hide))
        positions.push_back(static_cast<XObj *>(box->GetXPosition()));
    CZTTransaction step(model, clientString(hide ? kHideBoxesStep : kShowBoxesStep));
    for (XObj *position : positions) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mHidden);
        layout.m_options = hide ? std::uint32_t(poHidden) : 0u;
        if (!model->ApplyObject(position, &layout, 6, nullptr)) {
            step.Cancel();
            return false;
        }
    }
    return step.End() == 0;
}

} // namespace kvx
