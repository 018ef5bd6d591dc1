#include "ZentrelClient/View/ViewSmallCommands.h"

#include "Corvalin/Project/Actions/ChartRulesRun.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/ScaleHolderEx.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <optional>
#include <utility>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

constexpr int kFitToWidthValue = nmZTUI::ToolBar::CScaleHolderEx::kFitToWidth;

std::function<void(bool)> &zoomWheelRecorder()
{
    static std::function<void(bool)> recorder;
    return recorder;
}

/// The tool the save-and-restore call keeps for every chart window; none before its first call.
std::optional<int> &savedTool()
{
    static std::optional<int> tool;
    return tool;
}

} // namespace

CViewSmallCommands::CViewSmallCommands(CZentrelView &view)
    : m_view(view)
{
    Register();
}

void CViewSmallCommands::ZoomHalf()
{
    g_fnForceCloseActiveEditor();
    m_view.ZoomCommands().DoZoomToScale(kHalfZoom, nullptr);
    m_view.setFocus(Qt::OtherFocusReason);
}

bool CViewSmallCommands::HasActiveChartRules() const
{
    XChart *chart = m_view.GetXChart();
    XProject *project = m_view.getXProject();
    return chart && project && !kvxutils::CChartRulesRun(*chart, *project).Rules().empty();
}

bool CViewSmallCommands::ApplyChartRules()
{
    CZTModel *model = m_view.GetModel();
    XChart *chart = m_view.GetXChart();
    return model && chart && HasActiveChartRules() && model->ApplyChartRules(chart);
}

void CViewSmallCommands::ToggleZoomWheel()
{
    const bool on = !CZTViewZoomCommands::IsZoomWheel();
    CZTViewZoomCommands::SetZoomWheel(on);
    if (const std::function<void(bool)> &recorder = zoomWheelRecorder())
        recorder(on);
}

void CViewSmallCommands::SetZoomWheelRecorder(std::function<void(bool)> recorder)
{
    zoomWheelRecorder() = std::move(recorder);
}

int CViewSmallCommands::SaveRestoreTool(CZentrelView &view, bool save)
{
    std::optional<int> &saved = savedTool();
    if (!saved || save)
        saved = view.GetCurrentTool();
    if (!save)
        view.OnToolSwitch(*saved, 1);
    return 1;
}

void CViewSmallCommands::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    // Ctrl+Shift+F10 is the window's and does nothing.
    table.Register(
        nmCommand::kNoCommand, [](unsigned) {}, [](CCmdUIState &state) { state.Enable(true); });
    table.Register(
        nmCommand::kApplyChartRules, [this](unsigned) { ApplyChartRules(); },
        [this](CCmdUIState &state) { state.Enable(HasActiveChartRules()); });
    table.Register(
        nmCommand::kZoomWheel, [](unsigned) { ToggleZoomWheel(); },
        [](CCmdUIState &state) {
            state.Enable(true);
            state.SetCheck(CZTViewZoomCommands::IsZoomWheel() ? 1 : 0);
        });
    table.Register(
        nmCommand::kZoomHalf, [this](unsigned) { ZoomHalf(); },
        [](CCmdUIState &state) { state.Enable(true); });
    table.Register(
        nmCommand::kFitToWidth, [this](unsigned) { m_view.OnZoomBox(kFitToWidthValue); },
        [](CCmdUIState &state) { state.Enable(true); });
    // Home's Select and View's Show drop their menus (the frame's handler); over a chart
    // window they are offered while it shows a chart it can change.
    for (const unsigned id : {nmCommand::kSelectMenu, nmCommand::kShowFeatures})
        table.Register(id, {}, [this](CCmdUIState &state) {
            state.Enable(m_view.GetTessarin() && m_view.GetModel());
        });
}

} // namespace kvx
