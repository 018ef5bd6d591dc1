#include "ZentrelClient/App/AppToolCommands.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Tessarin/Drawing/ChartSmoothing.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/AboutDlg.h"
#include "ZentrelClient/App/AppLinks.h"
#include "ZentrelClient/App/MergeChartsRun.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ViewSmallCommands.h"

#include <QtCore/QCoreApplication>

#include <array>
#include <utility>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;
using zt::gfx::SmoothingMode;

constexpr std::array kWebCommands{
    std::pair{nmCommand::kAccountPage, int(CAppLinks::rqAccount)},
    std::pair{nmCommand::kGuidedTour, int(CAppLinks::rqTour)},
    std::pair{nmCommand::kOnlineSupport, int(CAppLinks::rqSupport)},
    std::pair{nmCommand::kTutorials, int(CAppLinks::rqTutorials)},
    std::pair{nmCommand::kResourceCenter, int(CAppLinks::rqResources)},
};

/// The help topics of the help menu's Keyboard, Commands and Using Help.
constexpr std::array kHelpTopics{
    std::pair{nmCommand::kHelpKeyboard, 235},
    std::pair{nmCommand::kHelpCommands, 118},
    std::pair{nmCommand::kHelpUsing, 2},
};

} // namespace

bool CAppToolCommands::MergeChartsOffered()
{
    return zt::GetAppDataSetting(zt::AppDataMergeChartsAdvCompare)
               .trimmed()
               .compare(QStringLiteral("no"), Qt::CaseInsensitive) != 0;
}

void CAppToolCommands::ToggleSmoothing(CMainFrameBase &frame)
{
    const SmoothingMode mode = CChartSmoothing::m_defaultSmoothingMode == SmoothingMode::HighQuality
                                   ? SmoothingMode::Default
                                   : SmoothingMode::HighQuality;
    CChartSmoothing::m_defaultSmoothingMode = mode;
    CChartSmoothing::m_highQualitySmoothingMode = mode;
    for (CZTView *view : frame.findChildren<CZTView *>())
        view->viewport()->update();
}

void CAppToolCommands::Register(CMainFrameBase &frame, CZentrelApp &app)
{
    nmZTUI::Commands::CCommandTable &commands = frame.AppCommands();
    commands.Register(
        nmCommand::kPeersAndAbove,
        [&app](unsigned) { app.SetPeersAndAbove(!app.GetPeersAndAbove()); },
        [&app](CCmdUIState &state) { state.SetCheck(app.GetPeersAndAbove() ? 1 : 0); });
    commands.Register(nmCommand::kToggleSmoothing, [&frame](unsigned) { ToggleSmoothing(frame); });
    // The chart windows' Zoom Wheel: the options keep the choice.
    CViewSmallCommands::SetZoomWheelRecorder([&app](bool on) { app.SetZoomWheel(on); });
    const auto help = [&app](unsigned) {
        CZTView *view = app.GetActiveZTView();
        DoCallHelp(view && view->GetMasterPageMode() ? kMasterPageHelpTopic : kChartHelpTopic,
                   dwTopic);
    };
    commands.Register(nmCommand::kHelpContents, help);
    commands.Register(nmCommand::kHelpIndex, help);
    // The help menu's own topics: the keys, the commands, using the help.
    for (const auto &entry : kHelpTopics) {
        const auto topic = entry.second;
        commands.Register(entry.first, [topic](unsigned) { DoCallHelp(topic, dwTopic); });
    }
    for (const auto &web : kWebCommands) {
        const int request = web.second;
        commands.Register(web.first,
                          [request](unsigned) { CAppLinks::OpenWebRequestLink(request); });
    }
    commands.Register(nmCommand::kFeedback, [](unsigned) {});
    // Merge Charts: only with the merge subsystem installed, and not where the application
    // data switches it off.
    commands.Register(
        nmCommand::kMergeCharts,
        [&app](unsigned) {
            if (!MergeChartsOffered() || !mergeCharts())
                return;
            CMergeChartsRun(app, *mergeCharts()).Run(app.ActiveChartDocument());
        },
        [](CCmdUIState &state) { state.Enable(MergeChartsOffered() && mergeCharts()); });
    commands.Register(nmCommand::kAppAbout, [&frame](unsigned) {
        CAboutDlg about(&frame);
        zt::platform::prompter().RunModal(&about);
        // The start page is built again once the box is closed.
        if (auto *own = dynamic_cast<CMainFrame *>(&frame))
            own->ActivateWelcomePanel();
    });
}

} // namespace kvx
