#include "ZentrelClient/View/ViewPhotoManagerCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Stepmora/ToolDialogs/PhotoMgrSheet.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CViewPhotoManagerCommand::CViewPhotoManagerCommand(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kPhotoManager, [this](unsigned) { Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled()); });
}

bool CViewPhotoManagerCommand::IsEnabled() const
{
    return m_view.GetModel() && m_view.GetXChart() && !m_view.Viewport().IsChartReadOnly();
}

bool CViewPhotoManagerCommand::Run()
{
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    return PhotoManager::DoRunPhotoManager(m_view.GetXChart(), &m_view);
}

} // namespace kvx
