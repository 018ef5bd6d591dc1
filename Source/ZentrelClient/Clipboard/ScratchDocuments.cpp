#include "ZentrelClient/Clipboard/ScratchDocuments.h"

#include "Corvalin/Copy/CopyPersons.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTEditChart.h"

namespace kvx {

namespace {

/// The project the first object of `objects` belongs to; none.
XProject *scratchProjectOfFirst(XObj *objects)
{
    auto *iterator = dynamic_cast<XIterator *>(objects);
    if (!iterator)
        return nullptr;
    XObj *first = nullptr;
    if (!iterator->xiRestart() || !iterator->xiGetNext(&first) || !first)
        return nullptr;
    XPtr<XObj> held;
    held.Attach(first);
    iterator->xiRestart();
    CProjectServices *services = ProjectOf(first);
    return services ? static_cast<XProject *>(&services->Project()) : nullptr;
}

} // namespace

std::unique_ptr<CScratchDocument> CScratchDocuments::FromProject(XPtr<XProject> project,
                                                                 bool attributeFlag,
                                                                 const CPageSettings *pageSettings)
{
    if (!project)
        return nullptr;
    auto document = std::make_unique<CScratchDocument>();
    XChSubChart *top = CScratchDocument::TopSubChart(project.Get());
    if (!top)
        return nullptr; // the project's reference goes with `project`
    CZTModel &model = document->Model();
    model.SetProject(project.Detach());
    {
        // The top sub-chart is the document's current one (its floating objects are the
        // ones a copy offers by their value).
        CZTEditStep step(model.GetProject(), EZTEditAction::ClipboardChart);
        step.SetOwnSubChart(top);
    }
    CTessarinAttr attributes;
    attributes.m_removeSpaces = attributeFlag;
    attributes.m_enableShowSymbols = !attributeFlag;
    attributes.m_enableViewMargins = !attributeFlag;
    auto *chart = new CZTEditChart(top, &attributes);
    if (pageSettings)
        chart->CopyPageSettings(*pageSettings);
    chart->Init(nullptr);
    model.AddEditChart(chart);
    document->SetEditChart(chart);
    model.SetModified(false);
    return document;
}

const CPageSettings *CScratchDocuments::ViewPageSettings(CZentrelViewBase &view)
{
    CTessarin *chart = view.GetTessarin();
    return chart ? chart->GetPageSettings(false, nullptr) : nullptr;
}

std::unique_ptr<CScratchDocument> CScratchDocuments::FromPositions(CZentrelViewBase &view,
                                                                   CXPositionList *positions)
{
    XPtr<XProject> project;
    if (!view.CreateProjectByPosition(&project, positions))
        return nullptr;
    return FromProject(std::move(project), true, ViewPageSettings(view));
}

std::unique_ptr<CScratchDocument>
CScratchDocuments::FromSelection(CZentrelViewBase &view, CZTSelection *selection, bool recalc,
                                 bool attributeFlag, bool withDependants, bool sameLevelOnly)
{
    XPtr<XProject> project;
    if (!view.CreateProjectBySelection(&project, selection, recalc, withDependants,
                                       sameLevelOnly))
        return nullptr;
    return FromProject(std::move(project), attributeFlag, ViewPageSettings(view));
}

std::unique_ptr<CScratchDocument> CScratchDocuments::FromPersons(XObj *persons,
                                                                 XProject *expected,
                                                                 bool attributeFlag)
{
    if (!expected || scratchProjectOfFirst(persons) != expected)
        return nullptr;
    XPtr<XProject> project;
    const int result =
        CopyPersonsIntoNewProject(dynamic_cast<XIterator *>(persons), &project);
    if (IsFailureCode(result) || !project)
        return nullptr;
    return FromProject(std::move(project), attributeFlag, nullptr);
}

} // namespace kvx
