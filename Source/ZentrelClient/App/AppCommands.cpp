#include "ZentrelClient/App/AppCommands.h"

#include "ZentrelClient/App/AppBoxColorCommands.h"
#include "ZentrelClient/App/AppFieldBorderCommands.h"
#include "ZentrelClient/App/AppLineGalleryCommands.h"
#include "ZentrelClient/App/AppMailGroupCommand.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/App/AppFileCommands.h"
#include "ZentrelClient/App/AppTextCommands.h"
#include "ZentrelClient/App/AppToolCommands.h"
#include "ZentrelClient/App/CommandsNotBuilt.h"
#include "ZentrelClient/App/OptionsSheet.h"
#include "ZentrelClient/App/ZentrelApp.h"

namespace kvx {

void CAppCommands::Register(CMainFrameBase &frame, CZentrelApp &app)
{
    nmZTUI::Commands::CCommandTable &commands = frame.AppCommands();
    CAppFileCommands::Register(frame, app);
    CAppToolCommands::Register(frame, app);
    CAppTextCommands::Register(frame);
    CAppBoxColorCommands::Register(frame);
    CAppLineGalleryCommands::Register(frame);
    CAppFieldBorderCommands::Register(frame);
    CAppMailGroupCommand::Register(frame, app);
    // Options: the options sheet over the main window; OK saves the options once.
    commands.Register(nmCommand::kToolsOptions, [&app, &frame](unsigned) {
        if (RunOptionsSheet(app, &app, &frame))
            app.OnOptionsApplied();
    });
    for (const SCommandNotBuilt &command : commandsNotBuilt())
        commands.Register(command.id, {},
                          [](nmZTUI::Commands::CCmdUIState &state) { state.Enable(false); });
}

} // namespace kvx
