#include "ZentrelClient/View/ViewSmallCommands.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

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

void CViewSmallCommands::Register()
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    // Ctrl+Shift+F10 is the window's and does nothing.
    table.Register(
        nmCommand::kNoCommand, [](unsigned) {}, [](CCmdUIState &state) { state.Enable(true); });
    table.Register(
        nmCommand::kZoomHalf, [this](unsigned) { ZoomHalf(); },
        [](CCmdUIState &state) { state.Enable(true); });
}

} // namespace kvx
