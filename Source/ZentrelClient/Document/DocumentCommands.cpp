#include "ZentrelClient/Document/DocumentCommands.h"

#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Document/ChartMailer.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

/// The hint the ruler's step ends with: the views repaint.
constexpr int kRulerEndHint = 8;

} // namespace

CDocumentCommands::CDocumentCommands(CZentrelDoc &document)
    : m_document(document)
{
    Register(
        nmCommand::kShowRuler, [this](unsigned) { ToggleRuler(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr);
            state.SetCheck(IsRulerShown() ? 1 : 0);
        });
    Register(
        nmCommand::kFileSave, [this](unsigned) { m_document.OnFileSave(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr && m_document.IsModified() &&
                         SavesToItsKind());
        });
    Register(
        nmCommand::kFileSaveAs, [this](unsigned) { m_document.OnFileSaveAs(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr);
        });
    Register(
        nmCommand::kFileSendMail, [this](unsigned) { CChartMailer::Send(m_document); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr);
        });
}

bool CDocumentCommands::SavesToItsKind() const
{
    auto *project = dynamic_cast<XChProject *>(m_document.GetProject());
    XVersion *version = project ? project->GetVersion() : nullptr;
    const int type = version ? version->GetFileType() : 0;
    return type == 0 || CZentrelDocBase::IsChartFileType(EFileType(type));
}

bool CDocumentCommands::IsRulerShown() const
{
    XProject *project = m_document.GetProject();
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowRuler);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mShowRuler) && style.m_showRuler != 0;
}

bool CDocumentCommands::ToggleRuler()
{
    XProject *project = m_document.GetProject();
    if (!project)
        return false;
    const bool show = !IsRulerShown();
    {
        CZTTransaction step(
            &m_document.GetModel(),
            clientString(show ? nmClientText::kShowRulerStep : nmClientText::kHideRulerStep));
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowRuler);
        style.m_showRuler = show ? 1 : 0;
        XCommand command(dynamic_cast<XObj *>(project), &style);
        if (m_document.GetModel().ExecuteCommand(CZTCommand(&command, nullptr, kRulerEndHint)) !=
            0) {
            step.Cancel();
            return false;
        }
    }
    for (CChildFrame *frame : m_document.CollectChildFrames())
        if (frame)
            frame->UpdateRulers(project);
    return true;
}

} // namespace kvx
