#include "ZentrelClient/Controllers/UndoSteps.h"

#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {
namespace {

/// The newest step of the list; none.
XPtr<XObj> undoStepsNewest(CZTModel *model, bool undo)
{
    auto *project = model ? dynamic_cast<XChProject *>(model->GetProject()) : nullptr;
    if (!project)
        return {};
    XPtr<XIterator> steps;
    if (!(undo ? project->GetUndoSteps(&steps) : project->GetRedoSteps(&steps)) || !steps)
        return {};
    XPtr<XObj> newest;
    if (!steps->Next(newest))
        return {};
    return newest;
}

} // namespace

bool CUndoSteps::HasStep(CZTModel *model, bool undo)
{
    return undoStepsNewest(model, undo) != nullptr;
}

QString CUndoSteps::NewestName(CZTModel *model, bool undo)
{
    const XPtr<XObj> newest = undoStepsNewest(model, undo);
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    const char16_t *name = doing ? doing->GetName() : nullptr;
    return name ? QString::fromUtf16(name) : QString();
}

} // namespace kvx
