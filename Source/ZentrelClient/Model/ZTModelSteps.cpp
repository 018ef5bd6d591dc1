// The chart model's undo steps: begin, name, cancel and end, a command run as a step, and
// undo and redo. The nesting depth, the step's origin, hint, name and result code are the
// project's; the model keeps only whether a step is open and the last result.

#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Resources/ZTWaitCursor.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <cstdint>
#include <optional>

namespace kvx {

namespace {

/// The application-services object that hears the project's changes: the one the project was
/// made with, else the process's.
XChartApp *ModelStepsApp(XProject *project)
{
    if (XIFHolder *holder = project->GetHolder())
        if (XChartApp *app = holder->getApp())
            return app;
    return CChartAppImpl::CurrentApp();
}

} // namespace

void CZTModel::BeginTransaction(const QString &name, void *origin, int hint, bool undoable)
{
    XChProject *project = StepProject();
    if (!project)
        return;
    if (project->GetStepDepth() == 0 && m_pDocument)
        g_fnForceCloseActiveEditor();
    project->OpenStep(reinterpret_cast<std::intptr_t>(origin), hint, undoable);
    SetTransactionName(name, false);
    m_bStepClosed = false;
}

bool CZTModel::SetTransactionName(const QString &name, bool replace)
{
    XChProject *project = StepProject();
    if (!project || name.isEmpty())
        return false;
    return project->SetStepTexts(name, name, replace);
}

void CZTModel::CancelTransaction()
{
    if (XChProject *project = StepProject())
        project->SetResult(kCancelledCode, false);
    EndTransaction(0, false, false);
}

int CZTModel::EndTransaction(int hint, bool replaceHint, bool force)
{
    XChProject *project = StepProject();
    if (!project) {
        m_nLastResult = kNoTransactionCode;
        return kNoTransactionCode;
    }
    project->SetUpdateLevel(hint, replaceHint);
    XUpdator *updator = project->FinishStep();
    if (!updator)
        return 0; // an inner level closed: the step goes on
    int code = updator->GetStatus();
    m_bStepClosed = true;
    if (updator->HasChanges() || force) {
        std::optional<CZTWaitCursor> waitCursor;
        if (!m_bNoWaitCursor)
            waitCursor.emplace();
        if (!IsFailureCode(code) && code != kUnchangedCode && !force)
            m_bModified = true;
        if (!IsFailureCode(code)) {
            if (XChartApp *app = ModelStepsApp(project))
                app->NotifyItemsChanged(updator);
            code = 0;
        }
    }
    updator->Reset();
    m_nLastResult = code;
    return code;
}

int CZTModel::ExecuteCommand(const CZTCommand &command)
{
    XChProject *project = StepProject();
    if (!project)
        return kNoTransactionCode;
    CZTTransaction step(this, QString(), command.GetContext());
    project->ExecuteCommand(XCommand(command));
    return step.End(command.GetEndHint(), false);
}

namespace {

/// One step back (-1) or forward (+1) in a step of its own; true when it went through.
bool ModelStepsTravel(CZTModel &model, int direction)
{
    model.SetLastFloatingObject(nullptr);
    auto *project = dynamic_cast<XChProject *>(model.GetProject());
    // The project answers success for a travel past either end of its history; the caller
    // must hear that nothing was undone or redone.
    if (!project || !(direction < 0 ? project->GetUndoSteps(nullptr)
                                    : project->GetRedoSteps(nullptr)))
        return false;
    CZTTransaction step(&model, QStringLiteral(" "));
    const XCommand travel = XCommand::ForInteger(ckUndoRedo, direction, nullptr);
    const int ran = model.ExecuteCommand(CZTCommand(&travel, nullptr, 1));
    // The command's own answer is that of a nested level; the step's close tells whether
    // there was anything to travel to.
    const int closed = step.End();
    return ran == 0 && closed == 0;
}

} // namespace

bool CZTModel::Undo()
{
    return ModelStepsTravel(*this, -1);
}

bool CZTModel::Redo()
{
    return ModelStepsTravel(*this, +1);
}

} // namespace kvx
