#include "ZentrelClient/View/ZentrelViewSelectKind.h"

#include "Panovex/Resources/CommandIds.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ChartRunState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTObjLists.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <array>

namespace kvx {
namespace {

using T = CZTSelection;
using R = CZentrelViewSelectKind::ERule;

constexpr std::array kSelectCommands{
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectDirectReports, T::selDirectReports,
                                     R::ActiveBox},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAnchoredObjects, T::selAnchoredObjects,
                                     R::AnchoredObjects},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllAssistants, T::selAssistants,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectHiddenBoxes, T::selHiddenBoxes,
                                     R::HiddenBoxes},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectLockedBoxes, T::selLockedBoxes,
                                     R::LockedBoxes},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllCoManagers, T::selCoManagers,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllManagers, T::selManagers,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllNonManagers, T::selNoneManagers,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectMultiRecordBoxes, T::selMultiRecordBoxes,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectSingleRecordBoxes,
                                     T::selSingleRecordBoxes, R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectBranch, T::selBranch, R::ActiveBox},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllConnectingLines,
                                     T::selConnectingLines, R::ConnectingLines},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllLabels, T::selLineLabels, R::Labels},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAuxiliaryLines, T::selAuxLines,
                                     R::AuxLines},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectPeers, T::selPeers, R::Peers},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectAllHiddenLines,
                                     T::selHiddenConnectingLines, R::HiddenConnectingLines},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectLowestLevel, T::selLowestLevel,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectEmployers, T::selEmployers,
                                     R::NotMasterPage},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectShapes, T::selShapes, R::Shapes},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectFreeImages, T::selFreeImages,
                                     R::FreeImages},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectBackgroundLines, T::selBackgroundLines,
                                     R::BackgroundLines},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectChartAuxLines, T::selAuxLines,
                                     R::ChartAuxLines},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectPositionsWithAnchored,
                                     T::selPositionsWithAnchored, R::PositionsWithAnchored},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectFreeFloatingObjects,
                                     T::selBackgroundObjects, R::BackgroundObjects},
    CZentrelViewSelectKind::SCommand{nmCommand::kSelectSimilarFormatting,
                                     T::selSimilarFormatting, R::SimilarFormatting},
};

} // namespace

CZentrelViewSelectKind::CZentrelViewSelectKind(CZentrelView &view)
    : m_view(view)
{
    for (const SCommand &command : kSelectCommands) {
        const auto target = command.target;
        const ERule rule = command.rule;
        m_view.ViewCommands().Register(
            command.id, [this, target](unsigned) { m_view.OnSelect(target); },
            [this, rule](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled(rule)); });
    }
}

std::span<const CZentrelViewSelectKind::SCommand> CZentrelViewSelectKind::Commands()
{
    return kSelectCommands;
}

bool CZentrelViewSelectKind::HasAnchoredObject(bool toActive) const
{
    IElementHost *chart = CControllerChart::Elements(&m_view);
    if (!chart)
        return false;
    CZTBox *active = toActive ? m_view.GetActiveBox() : nullptr;
    for (CZTFreeObj *object : chart->Items().GetFreeObjList()) {
        if (!object || object->GetType() == zteComment || !object->IsAnchorToPosition() ||
            !object->IsVisible())
            continue;
        if (!active || CZTObjLists::AnchorBox(m_view.GetTessarin(), object) == active)
            return true;
    }
    return false;
}

bool CZentrelViewSelectKind::HasFreeObjectOf(ERule rule) const
{
    IElementHost *chart = CControllerChart::Elements(&m_view);
    if (!chart)
        return false;
    // On the master page its own floating objects count.
    const auto &objects = m_view.GetMasterPageMode() ? chart->PageState().GetFreeMPObjList()
                                                     : chart->Items().GetFreeObjList();
    for (CZTFreeObj *object : objects) {
        if (!object)
            continue;
        if (rule == R::BackgroundLines) {
            if (dynamic_cast<CZTFreeObjLine *>(object))
                return true;
        } else if (dynamic_cast<CZTFreeObjBox *>(object) && object->GetXObj() &&
                   object->IsPicture() == (rule == R::FreeImages)) {
            return true;
        }
    }
    return false;
}

bool CZentrelViewSelectKind::HasElementOf(CZTSelection::SelectTargetEnum target) const
{
    CZTElementList elements;
    m_view.GetObjList(elements, target, nullptr, nullptr);
    return !elements.IsEmpty();
}

const CZentrelViewSelectKind::SChartContent &CZentrelViewSelectKind::Content() const
{
    IElementHost *chart = CControllerChart::Elements(&m_view);
    const std::uint32_t generation = chart ? chart->RunState().GetLayoutGeneration() : 0;
    const bool master = m_view.GetMasterPageMode();
    if (m_content.chart == chart && m_content.generation == generation &&
        m_content.masterPage == master)
        return m_content;
    m_content = {chart, generation, master};
    if (chart) {
        m_content.hiddenBoxes = HasElementOf(T::selHiddenBoxes);
        m_content.visibleSegments = HasElementOf(T::selConnectingLines);
        m_content.hiddenSegments = HasElementOf(T::selHiddenConnectingLines);
    }
    return m_content;
}

bool CZentrelViewSelectKind::IsSimilarFormattingEnabled() const
{
    const CZTSelection *selection = m_view.GetSelection();
    CZTController *controller = m_view.Viewport().GetController();
    if (!selection || !selection->IsShowSelection() || !controller ||
        m_view.GetCurrentTool() != CT_SELECT || selection->GetCount() != 1 ||
        m_view.Viewport().IsChartReadOnly())
        return false;
    // One box or floating box, and it can be hidden: it is shown.
    CZTElement *element = *selection->GetSelectionList().begin();
    if (!element)
        return false;
    if (element->GetType() == zteBox) {
        auto *box = dynamic_cast<CZTContentBox *>(element);
        return box && !box->IsHiddenBox();
    }
    auto *object = dynamic_cast<CZTFreeObjBox *>(element);
    return object && object->IsVisible();
}

bool CZentrelViewSelectKind::IsEnabled(ERule rule) const
{
    IElementHost *chart = CControllerChart::Elements(&m_view);
    const bool master = m_view.GetMasterPageMode();
    switch (rule) {
    case R::ActiveBox:
        return m_view.GetActiveBox() && !master;
    case R::AnchoredObjects:
        return chart && !master && HasAnchoredObject(true);
    case R::NotMasterPage:
        return !master;
    case R::AuxLines:
        return chart && !chart->Items().GetAuxLineList().IsEmpty();
    case R::HiddenBoxes:
        return chart && Content().hiddenBoxes;
    case R::LockedBoxes: {
        CZTModel *model = m_view.GetModel();
        return !master && model && model->RefreshState().hasSourceValue;
    }
    case R::ConnectingLines:
        return chart && !master && Content().visibleSegments;
    case R::HiddenConnectingLines:
        return chart && !master && Content().hiddenSegments;
    case R::Labels:
        return chart && chart->LineLabels().HasLineLabels();
    case R::Shapes:
    case R::FreeImages:
    case R::BackgroundLines:
        return chart && HasFreeObjectOf(rule);
    case R::ChartAuxLines:
        return chart && !master && !chart->Items().GetAuxLineList().IsEmpty();
    case R::PositionsWithAnchored:
        return chart && m_view.GetSelection() && !master && HasAnchoredObject(false);
    case R::BackgroundObjects:
        if (!chart)
            return false;
        if (master)
            return !chart->PageState().GetFreeMPObjList().IsEmpty();
        return !chart->Items().GetFreeObjList().IsEmpty() ||
               !chart->Items().GetAuxLineList().IsEmpty();
    case R::SimilarFormatting:
        return IsSimilarFormattingEnabled();
    case R::Peers: {
        const CZTSelection *selection = m_view.GetSelection();
        return selection && selection->GetCount() == 1 && !master && m_view.GetActiveBox();
    }
    }
    return false;
}

} // namespace kvx
