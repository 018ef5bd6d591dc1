#include "Corvalin/Templates/TemplateProject.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <vector>

namespace kvx::templates {

XPtr<XProject> NewTemplateProject(XChartApp *host, int templateType)
{
    XProject *made = nullptr;
    XCreateProject(&made, host, false, nullptr);
    XPtr<XProject> project;
    project.Attach(made);
    if (project)
        StampTemplate(project.Get(), templateType);
    return project;
}

void StampTemplate(XProject *project, int templateType)
{
    XSetFileType(project, ftCurrentTemplate, ETemplateType(templateType));
}

bool EnsureProjectStyle(XProject *project)
{
    CProject *own = ProjectObject(project);
    if (!own)
        return false;
    XPropAuto<CProjectStyleProp> held(CProjectStyle::AllMembers);
    if (own->GetProjectStyle(held))
        return true;
    // The project's own styles are the default list of the field-category defaults.
    XPtr<XObj> found;
    if (!own->FindChild(ciDesignMap, ciProject, &found) || !found)
        return false;
    CDesignMap *defaults = CDesignMap::Of(found.Get());
    const int kinds[] = {xpProjectStyle};
    if (!defaults || !design_fill::FillList(*defaults, CDesignList::defaultListId, kinds, 1, nullptr))
        return false;
    return own->GetProjectStyle(held);
}

int ExecuteProperty(XProject *project, XObj *target, XProperty *property)
{
    if (!project || !target || !property)
        return -2;
    return project->ExecuteCommand(XCommand(target, property));
}

bool IsChartBox(XChPosition *position)
{
    const int kind = position ? position->GetKind() : -1;
    return kind >= 2 && kind <= 4;
}

bool IsIntermediate(XChPosition *position)
{
    return position && (position->GetFlags(false) & intermediateFlag) != 0;
}

void ForEachPositionBelow(XChPosition *top, const std::function<void(XChPosition *)> &visit)
{
    std::vector<XPtr<XChPosition>> pending;
    if (top)
        pending.emplace_back(top);
    std::vector<XPtr<XChPosition>> children;
    while (!pending.empty()) {
        XPtr<XChPosition> position = std::move(pending.back());
        pending.pop_back();
        visit(position.Get());
        XPtr<XIterator> list;
        if (!position->GetChildren(&list) || !list)
            continue;
        children.clear();
        XPtr<XObj> child;
        while (list->Next(child)) {
            if (auto *box = dynamic_cast<XChPosition *>(child.Get()))
                children.emplace_back(box);
        }
        for (auto at = children.rbegin(); at != children.rend(); ++at)
            pending.push_back(std::move(*at));
    }
}

XPtr<XChSubChart> SubChartOf(XChPosition *position)
{
    XPtr<XChSubChart> subChart;
    if (auto *box = CPosition::Of(position))
        box->GetSubChart(&subChart);
    return subChart;
}

XPtr<XChart> ChartOf(XChSubChart *subChart)
{
    XPtr<XChart> chart;
    if (CSubChart *own = CSubChart::Of(subChart))
        own->GetChart(&chart);
    return chart;
}

XPtr<XChPosition> RootOf(XChSubChart *subChart)
{
    XPtr<XChPosition> root;
    if (CSubChart *own = CSubChart::Of(subChart))
        root = XPtr<XChPosition>(static_cast<XChPosition *>(own->Root()));
    return root;
}

} // namespace kvx::templates
