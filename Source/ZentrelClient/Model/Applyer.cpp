#include "ZentrelClient/Model/Applyer.h"

#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

namespace kvx {

namespace {

XChProject *ApplyerProject(CZTModel *model)
{
    return model ? dynamic_cast<XChProject *>(model->GetProject()) : nullptr;
}

/// The length of the project's undo list; -1 when it gives none.
long ApplyerUndoCount(XChProject *project)
{
    XPtr<XIterator> steps;
    if (!project->GetUndoSteps(&steps) || !steps)
        return -1;
    return steps->Count();
}

} // namespace

const QString &CApplyer::RestoreStepName()
{
    static const QString name = QStringLiteral("Delete Undo");
    return name;
}

CApplyer::CApplyer(CZTModel *model, const QString &stepName)
    : m_pModel(model)
    , m_strStepName(stepName)
{}

CApplyer::~CApplyer()
{
    DropStep();
}

void CApplyer::DropStep()
{
    m_pStep.reset();
}

void CApplyer::SaveUndoPosition()
{
    XChProject *project = ApplyerProject(m_pModel);
    if (!project)
        return;
    const long count = ApplyerUndoCount(project);
    if (count >= 0)
        m_nSavedUndoCount = static_cast<int>(count);
}

void CApplyer::RestoreUndoPosition()
{
    XChProject *project = ApplyerProject(m_pModel);
    if (!project || m_nSavedUndoCount < 0)
        return;
    CZTTransaction step(m_pModel, RestoreStepName());
    for (;;) {
        XPtr<XIterator> steps;
        if (!project->GetUndoSteps(&steps) || !steps || steps->Count() <= m_nSavedUndoCount)
            break;
        XPtr<XObj> newest;
        if (!steps->Next(newest) || !newest)
            break;
        const long before = steps->Count();
        project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, newest.Get()));
        // An undo that took nothing off the list would loop for ever.
        if (ApplyerUndoCount(project) >= before)
            break;
    }
    project->ClearHistory(false, true);
    m_nSavedUndoCount = -1;
}

void CApplyer::BeginStep()
{
    DropStep();
    m_pStep = std::make_unique<CZTTransaction>(m_pModel, m_strStepName);
}

void CApplyer::EndStep()
{
    if (m_pStep)
        m_pStep->End();
}

void CApplyer::CancelStep()
{
    if (m_pStep)
        m_pStep->Cancel();
}

} // namespace kvx
