#include "Sharvel/Frame/FrameChartCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"

namespace kvx {

void CFrameChartCommands::Register(nmZTUI::Commands::CCommandTable &table, ActiveView activeView)
{
    table.Register(
        nmCommand::kSelectTopBox, [activeView](unsigned) { SelectTopBox(activeView()); },
        [activeView](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(activeView() != nullptr);
        });
}

bool CFrameChartCommands::SelectTopBox(CZTView *view)
{
    CZTBox *top = view ? view->Scrolling().FindTopMostBox() : nullptr;
    XChPosition *position = top ? top->GetXPosition() : nullptr;
    if (!position)
        return false;
    view->DoSelectPosition(position, false, false);
    return true;
}

} // namespace kvx
