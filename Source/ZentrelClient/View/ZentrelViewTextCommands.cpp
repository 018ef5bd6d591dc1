#include "ZentrelClient/View/ZentrelViewTextCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/SelController.h"
#include "ZentrelClient/View/SelectTextObjects.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// A command over one query and one operation of the controller.
struct STextCommand
{
    unsigned id;
    bool (CZTController::*can)();
    void (CZTController::*run)();
};

constexpr STextCommand kTextCommands[] = {
    {nmCommand::kOpenHyperlink, &CZTController::CanOpenHyperlink, &CZTController::OpenHyperlink},
    {nmCommand::kCopyHyperlink, &CZTController::CanCopyHyperlink, &CZTController::CopyHyperlink},
    {nmCommand::kFormatEditorDate, &CZTController::CanFormatDate, &CZTController::FormatDate},
};

} // namespace

CZentrelViewTextCommands::CZentrelViewTextCommands(CZentrelView &view)
    : m_view(view)
{
    const auto controller = [this]() -> CZTController * {
        return m_view.GetTessarin() ? m_view.Viewport().GetController() : nullptr;
    };
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    for (const STextCommand &command : kTextCommands)
        table.Register(
            command.id,
            [controller, command](unsigned) {
                if (CZTController *tool = controller(); tool && (tool->*command.can)())
                    (tool->*command.run)();
            },
            [controller, command](CCmdUIState &state) {
                CZTController *tool = controller();
                state.Enable(tool && (tool->*command.can)());
            });
    // Edit Text: the select tool's (and the tools it hands over to) active box.
    const auto selecting = [controller]() {
        return dynamic_cast<CSelController *>(controller());
    };
    table.Register(
        nmCommand::kEditText,
        [this, selecting](unsigned) {
            if (CSelController *tool = selecting();
                tool && !m_view.Viewport().IsChartReadOnly() && tool->CanEditText())
                tool->EditText();
        },
        [this, selecting](CCmdUIState &state) {
            CSelController *tool = selecting();
            state.Enable(tool && !m_view.Viewport().IsChartReadOnly() && tool->CanEditText());
        });
    // Format Date: with the select tool the date fields of the selected free texts, else the
    // tool's own.
    table.Register(
        nmCommand::kFormatDate,
        [this, controller](unsigned) {
            if (!m_view.GetTessarin())
                return;
            if (m_view.GetCurrentTool() == CT_SELECT) {
                CSelectTextObjects(m_view).FormatDate();
            } else if (CZTController *tool = controller(); tool && tool->CanFormatDate()) {
                tool->FormatDate();
            }
        },
        [this, controller](CCmdUIState &state) {
            if (!m_view.GetTessarin()) {
                state.Enable(false);
            } else if (m_view.GetCurrentTool() == CT_SELECT) {
                state.Enable(CSelectTextObjects(m_view).CanFormatDate());
            } else {
                CZTController *tool = controller();
                state.Enable(tool && tool->CanFormatDate());
            }
        });
    // Edit Picture: the picture of the tool's selected item, chosen when it has none yet and
    // replaced when it has one.
    table.Register(
        nmCommand::kEditPicture,
        [this, controller](unsigned) {
            if (CZTController *tool = controller();
                tool && !m_view.Viewport().IsChartReadOnly() && tool->CanEditPicture())
                tool->EditPicture();
        },
        [this, controller](CCmdUIState &state) {
            CZTController *tool = controller();
            const bool enabled =
                tool && !m_view.Viewport().IsChartReadOnly() && tool->CanEditPicture();
            state.SetText(nmFieldToolText::text(enabled && tool->IsPictureEmpty()
                                                    ? nmFieldToolText::kSelectPicture
                                                    : nmFieldToolText::kReplacePicture));
            state.Enable(enabled);
        });
}

} // namespace kvx
