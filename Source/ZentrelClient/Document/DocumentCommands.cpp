#include "ZentrelClient/Document/DocumentCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Document/ChartMailer.h"
#include "ZentrelClient/Document/DefineFieldsCommand.h"
#include "ZentrelClient/Document/FieldMappingCommand.h"
#include "ZentrelClient/Document/NewPersonCommand.h"
#include "ZentrelClient/Document/ViewTemplateApply.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CDocumentCommands::CDocumentCommands(CZentrelDoc &document)
    : m_document(document)
    , m_viewOptions(document)
    , m_insertion(document)
    , m_refresh(document)
    , m_clipboard(document, *this)
    , m_paste(document, *this)
    , m_subCharts(document, *this)
{
    RegisterViewOption(nmCommand::kHiddenBoxes, EOption::HiddenBoxes);
    RegisterViewOption(nmCommand::kHiddenLines, EOption::HiddenLines);
    RegisterViewOption(nmCommand::kHiddenFields, EOption::HiddenFields);
    RegisterViewOption(nmCommand::kPageLines, EOption::PageLines);
    RegisterViewOption(nmCommand::kSymbols, EOption::Symbols);
    RegisterViewOption(nmCommand::kShowGrid, EOption::Grid);
    RegisterViewOption(nmCommand::kShowRuler, EOption::Ruler);
    RegisterViewOption(nmCommand::kShowComments, EOption::Comments);
    Register(
        nmCommand::kDiscardChanges, [this](unsigned) { m_document.Reload(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(m_document.CanReload()); });
    Register(
        nmCommand::kInsertNewChart, [this](unsigned) { m_insertion.Insert(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(m_insertion.CanInsert()); });
    Register(
        nmCommand::kEditUndo, [this](unsigned) { m_document.GetModel().Undo(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(HasSteps(true)); });
    Register(
        nmCommand::kEditRedo, [this](unsigned) { m_document.GetModel().Redo(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(HasSteps(false)); });
    // "Apply Template File" (the ribbon's Format tab, Templates, Apply) for the chart shown.
    Register(
        nmCommand::kApplyTemplate,
        [this](unsigned) {
            if (auto *view = dynamic_cast<CZentrelView *>(m_document.GetCurrentView()))
                CViewTemplateApply(*view).ApplyTemplateFile();
        },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(CViewTemplateApply::CanApply(
                dynamic_cast<CZentrelView *>(m_document.GetCurrentView())));
        });
    Register(
        nmCommand::kRefreshData, [this](unsigned) { m_refresh.RefreshData(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(m_refresh.CanRefresh()); });
    Register(
        nmCommand::kAutoRecalculation,
        [this](unsigned) {
            CZTModel &model = m_document.GetModel();
            model.SetAutomaticRecalculation(model.IsManualRecalculation());
        },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr);
            state.SetCheck(m_document.GetProject() &&
                                   !m_document.GetModel().IsManualRecalculation()
                               ? 1
                               : 0);
        });
    Register(
        nmCommand::kRecalculateFormulas,
        [this](unsigned) { m_document.GetModel().RecalculateFormulas(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr &&
                         m_document.GetModel().IsManualRecalculation());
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
        nmCommand::kFieldMapping, [this](unsigned) { CFieldMappingCommand(m_document).Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(CFieldMappingCommand(m_document).IsEnabled());
        });
    Register(
        nmCommand::kDefineFields, [this](unsigned) { CDefineFieldsCommand(m_document).Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(CDefineFieldsCommand(m_document).IsEnabled());
        });
    Register(
        nmCommand::kInsertNewPerson, [this](unsigned) { CNewPersonCommand(m_document).Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(CNewPersonCommand(m_document).IsEnabled());
        });
    Register(
        nmCommand::kFileSendMail, [this](unsigned) { CChartMailer::Send(m_document); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr);
        });
}

void CDocumentCommands::RegisterViewOption(std::uint32_t command, EOption option)
{
    Register(
        command, [this, option](unsigned) { m_viewOptions.Toggle(option); },
        [this, option](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(m_document.GetProject() != nullptr &&
                         !(option == EOption::PageLines && ShowsMasterPages()));
            state.SetCheck(m_viewOptions.IsShown(option) ? 1 : 0);
        });
}

bool CDocumentCommands::HasSteps(bool undo) const
{
    auto *project = dynamic_cast<XChProject *>(m_document.GetProject());
    return project && (undo ? project->GetUndoSteps(nullptr) : project->GetRedoSteps(nullptr));
}

bool CDocumentCommands::ShowsMasterPages() const
{
    CZTView *view = m_document.GetCurrentView();
    return view && view->GetMasterPageMode();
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
    return m_viewOptions.IsShown(EOption::Ruler);
}

bool CDocumentCommands::ToggleRuler()
{
    return m_viewOptions.Toggle(EOption::Ruler);
}

} // namespace kvx
