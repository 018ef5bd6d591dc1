#include "ZentrelClient/View/ViewPhotoManagerCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Stepmora/ToolDialogs/PhotoMgrSheet.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PhotoManagerCommandTexts.h"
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
    // The manager runs inside the step that names its writes: nothing is kept unless it wrote.
    CZTTransaction step(m_view.GetModel(),
                        photoManagerCommandString(nmPhotoManagerCommandText::kPhotoManagerStep));
    if (!PhotoManager::DoRunPhotoManager(m_view.GetXChart(), &m_view)) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End(1));
}

} // namespace kvx
