#include "ZentrelClient/App/AppBoxColorCommands.h"

#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/PropColorSink.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtGui/QCursor>
#include <QtWidgets/QToolButton>

#include <array>
#include <memory>
#include <utility>

namespace kvx {
namespace {

using nmZTUI::Popup::CColorGridPopup;
using nmZTUI::Popup::CPropColorSink;

constexpr std::array kTargets{
    std::pair{nmCommand::kBoxFillColor, CPropColorSink::tgBoxFill},
    std::pair{nmCommand::kBoxBorderColor, CPropColorSink::tgBorderColor},
    std::pair{nmCommand::kLineColor, CPropColorSink::tgLineColor},
};

/// Where the popup of `command` opens: under the shown button of the command that holds the
/// mouse, else under its first shown button, else at the mouse.
QPoint popupPoint(CMainFrameBase &frame, unsigned command)
{
    QToolButton *first = nullptr;
    const QPoint mouse = QCursor::pos();
    for (QToolButton *button : frame.findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->defaultAction() ||
            nmZTUI::Commands::CCommandManager::CommandId(button->defaultAction()) != command)
            continue;
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (global.contains(mouse))
            return global.bottomLeft() + QPoint(0, 1);
        if (!first)
            first = button;
    }
    if (first)
        return first->mapToGlobal(QPoint(0, first->height() + 1));
    return mouse;
}

/// The picture object of the active chart's project (its empty picture), through which Fill
/// Effects makes the textures and pictures it adds; none without a chart.
XPtr<kvxpu::IPUPicture> projectPictures(CMainFrameBase &frame)
{
    XPtr<kvxpu::IPUPicture> pictures;
    CZTController *tool = CFrameTextFormat::ActiveTool(frame);
    CZTModel *model = tool ? tool->GetModel() : nullptr;
    XProject *project = model ? model->GetProject() : nullptr;
    if (CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr)
        services->Pictures().GetPicture0(&pictures);
    return pictures;
}

void openColorPopup(CMainFrameBase &frame, unsigned command, CPropColorSink::ETarget target)
{
    CXPropInfo *info = CXPropInfo::getGlobalPropInfo();
    if (!info || !CPropColorSink::Row(info, target))
        return;
    auto *popup = new CColorGridPopup(nullptr, CPropColorSink::Flags(target), &frame);
    popup->setObjectName(QStringLiteral("colorPopup%1").arg(command));
    popup->TakeSink(std::make_unique<CPropColorSink>(*info, target, &frame, projectPictures(frame)));
    popup->Popup(popupPoint(frame, command));
}

} // namespace

void CAppBoxColorCommands::Register(CMainFrameBase &frame)
{
    // At the frame's level: the fill's id lies in the range the frame keeps for the views.
    nmZTUI::Commands::CCommandTable &commands = frame.FrameCommands();
    for (const auto &[command, target] : kTargets) {
        const unsigned id = command;
        const CPropColorSink::ETarget each = target;
        commands.Register(
            id, [&frame, id, each](unsigned) { openColorPopup(frame, id, each); },
            [each](nmZTUI::Commands::CCmdUIState &state) {
                state.SetCheck(0);
                state.Enable(CPropColorSink::Row(CXPropInfo::getGlobalPropInfo(), each) != nullptr);
            });
    }
}

} // namespace kvx
