#include "ZentrelClient/View/ZentrelViewCommandMap.h"

#include "Panovex/Resources/CommandIds.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerFactory.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QApplication>

#include <algorithm>
#include <array>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

constexpr std::array kTools{
    CZentrelViewCommandMap::STool{nmCommand::kAddAssistant, CT_NEW_ASSISTANT},
    CZentrelViewCommandMap::STool{nmCommand::kAddLeftCoWorker, CT_NEW_LEFT_PEER},
    CZentrelViewCommandMap::STool{nmCommand::kAddManager, CT_NEW_MANAGER},
    CZentrelViewCommandMap::STool{nmCommand::kAddRightCoWorker, CT_NEW_RIGHT_PEER},
    CZentrelViewCommandMap::STool{nmCommand::kAddSubordinate, CT_NEW_SUBORDINATE},
    CZentrelViewCommandMap::STool{nmCommand::kSelectTool, CT_SELECT},
    CZentrelViewCommandMap::STool{nmCommand::kInsertAuxLine, CT_NEW_AUX_LINE},
    CZentrelViewCommandMap::STool{nmCommand::kInsertDiagonalLine, CT_NEW_DIAGONAL_LINE},
    CZentrelViewCommandMap::STool{nmCommand::kInsertHorVertLine, CT_NEW_HOR_VERT_LINE},
    CZentrelViewCommandMap::STool{nmCommand::kInsertOctagon, CT_NEW_OCTAGON},
    CZentrelViewCommandMap::STool{nmCommand::kInsertRectangle, CT_NEW_RECTANGLE},
    CZentrelViewCommandMap::STool{nmCommand::kInsertRoundedRectangle, CT_NEW_ROUNDED_RECTANGLE},
    CZentrelViewCommandMap::STool{nmCommand::kInsertText, CT_NEW_TEXT},
    CZentrelViewCommandMap::STool{nmCommand::kInsertLegend, CT_NEW_LEGEND},
    CZentrelViewCommandMap::STool{nmCommand::kSelectFields, CT_FIELDS},
    CZentrelViewCommandMap::STool{nmCommand::kMoveChart, CT_MOVE_CHART},
    CZentrelViewCommandMap::STool{nmCommand::kMoveFreeForm, CT_FREE_FORM},
};

constexpr int kMasterPageDisabled[] = {1, 2, 4, 9, 13, 14, 15, 16, 17, 23};
constexpr int kBranchModeDisabled[] = {9, 18, 19, 20, 21, 22, 24, 25, 26, 27};

} // namespace

CZentrelViewCommandMap::CZentrelViewCommandMap(CZentrelView &view)
    : m_view(view)
{
    Register();
}

std::span<const CZentrelViewCommandMap::STool> CZentrelViewCommandMap::Tools()
{
    return kTools;
}

bool CZentrelViewCommandMap::IsMasterPageDisabled(int type)
{
    return std::ranges::find(kMasterPageDisabled, type) != std::end(kMasterPageDisabled);
}

bool CZentrelViewCommandMap::IsBranchModeDisabled(int type)
{
    return std::ranges::find(kBranchModeDisabled, type) != std::end(kBranchModeDisabled);
}

bool CZentrelViewCommandMap::CanEdit() const
{
    CZTViewport &viewport = m_view.Viewport();
    // The select tool's clicks are the view's own: with a chart it edits like a controller.
    if (!viewport.GetController() && m_view.GetCurrentTool() != CT_SELECT)
        return false;
    return m_view.GetTessarin() && !viewport.IsChartReadOnly();
}

void CZentrelViewCommandMap::UpdateTool(CCmdUIState &state, int type) const
{
    state.SetCheck(m_view.GetCurrentTool() == type ? 1 : 0);
    // A tool whose controller is not built would leave the select tool: it is not offered.
    bool enabled = CanEdit() && (type == CT_SELECT || CControllerFactory::IsBuilt(type));
    if (enabled && m_view.GetMasterPageMode() && IsMasterPageDisabled(type))
        enabled = false;
    if (enabled && m_view.IsChartBranchMode() && IsBranchModeDisabled(type))
        enabled = false;
    state.Enable(enabled);
}

int CZentrelViewCommandMap::SelectCommandTool() const
{
    if (m_view.GetCurrentTool() == CT_FIELDS &&
        CFieldSelection::AllSelectedFieldsArePictures(m_view.GetSelection()))
        return CT_PICTURE_FIELD;
    return CT_SELECT;
}

void CZentrelViewCommandMap::ShowLevel(int level)
{
    IElementHost *chart = m_view.GetTessarin() ? CControllerChart::Elements(&m_view) : nullptr;
    // A level the chart does not have shows nothing new.
    if (!chart || m_view.GetMasterPageMode() || level < 1 || chart->GetLevelCount() < level)
        return;
    if (m_view.GetCurrentTool() != CT_SELECT)
        m_view.SendToolSwitch(CT_SELECT, 0);
    if (CZTController *controller = m_view.Viewport().GetController())
        controller->ShowLevels(level);
    else
        CZTController::ShowChartLevels(&m_view, level);
}

bool CZentrelViewCommandMap::AddAtHotBox(int type)
{
    if (!CanEdit())
        return false;
    switch (type) {
    case CT_NEW_SUBORDINATE: return m_view.AddSubordinateAtHotBox() != 0;
    case CT_NEW_MANAGER: return m_view.AddManagerAtHotBox() != 0;
    case CT_NEW_ASSISTANT: return m_view.AddAssistantAtHotBox() != 0;
    case CT_NEW_RIGHT_PEER: return m_view.AddRightCoWorkerAtHotBox() != 0;
    case CT_NEW_LEFT_PEER: return m_view.AddLeftCoWorkerAtHotBox() != 0;
    default: return false;
    }
}

void CZentrelViewCommandMap::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    for (const STool &tool : kTools) {
        const int type = tool.type;
        table.Register(
            tool.id,
            [this, type](unsigned) {
                // With Ctrl held a position tool adds its box to the hot box at once.
                if (isPositionTool(type) &&
                    QApplication::keyboardModifiers().testFlag(Qt::ControlModifier) &&
                    AddAtHotBox(type))
                    return;
                m_view.ChooseTool(type == CT_SELECT ? SelectCommandTool() : type);
            },
            [this, type](CCmdUIState &state) { UpdateTool(state, type); });
    }
    table.Register(nmCommand::kShapeTools, {}, [this](CCmdUIState &state) {
        const int type = m_view.GetCurrentTool();
        state.SetCheck(type >= CT_NEW_OCTAGON && type <= CT_NEW_ROUNDED_RECTANGLE ? 1 : 0);
        state.Enable(CanEdit());
    });
    table.Register(
        nmCommand::kInsertPicture, [this](unsigned) { m_view.ChooseTool(CT_NEW_PICTURE); },
        [this](CCmdUIState &state) {
            state.SetCheck(m_view.GetCurrentTool() == CT_NEW_PICTURE ? 1 : 0);
            state.Enable(CanEdit() && CControllerFactory::IsBuilt(CT_NEW_PICTURE) &&
                         m_view.GetTessarin() && !m_view.IsChartBranchMode());
        });
    table.Register(
        nmCommand::kMovePerson, [this](unsigned) { m_view.ChooseTool(CT_PERSONS); },
        [this](CCmdUIState &state) {
            state.SetCheck(m_view.GetCurrentTool() == CT_PERSONS ? 1 : 0);
            state.Enable(CanEdit() && CControllerFactory::IsBuilt(CT_PERSONS) &&
                         !m_view.GetMasterPageMode() && m_view.GetModel());
        });
    table.Register(
        nmCommand::kInsertTable, [](unsigned) {},
        [](CCmdUIState &state) {
            state.Enable(false);
            state.RemoveFromMenu();
        });
    table.Register(
        nmCommand::kZoomRectangle, [this](unsigned) { m_view.ChooseTool(CT_ZOOM_RECT); },
        [this](CCmdUIState &state) {
            state.SetCheck(m_view.GetCurrentTool() == CT_ZOOM_RECT ? 1 : 0);
        });
    table.Register(
        nmCommand::kPan,
        [this](unsigned) {
            m_view.ChooseTool(m_view.GetCurrentTool() == CT_ZOOM_PAN ? CT_SELECT : CT_ZOOM_PAN);
        },
        [this](CCmdUIState &state) {
            state.SetCheck(m_view.GetCurrentTool() == CT_ZOOM_PAN ? 1 : 0);
        });
    // The Chart menu's item and the ribbon's button.
    for (unsigned id : {nmCommand::kOptimizeBranchStyles, nmCommand::kOptimizeBranchStylesSheet})
        table.Register(
            id, [this](unsigned) { m_view.OptimizeBranchStyles(); },
            [this](CCmdUIState &state) {
                state.Enable(m_view.GetEditChart() && !m_view.Viewport().IsChartReadOnly());
            });
    table.Register(nmCommand::kToolStatusPane, {}, [this](CCmdUIState &state) {
        CZTController *controller = m_view.Viewport().GetController();
        state.Enable(controller &&
                     (controller->ShowsTrackerSize() || controller->ShowsCreateCount()));
    });
    table.RegisterRange(
        kFirstLevel, kLastLevel, [this](unsigned id) { ShowLevel(int(id - (kFirstLevel - 1))); },
        [this](CCmdUIState &state) {
            state.Enable(m_view.GetTessarin() && !m_view.GetMasterPageMode());
        });
}

} // namespace kvx
