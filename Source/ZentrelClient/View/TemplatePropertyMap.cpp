#include "ZentrelClient/View/TemplatePropertyMap.h"

#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTElement.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {
namespace {

/// The design whose looks the template gives a box: its own box design, else the all-levels
/// design of its first chart.
XPtr<XChBoxDesign> templateDesign(XProject *source)
{
    XPtr<XChBoxDesign> design;
    auto *project = dynamic_cast<XChProject *>(source);
    if (!project)
        return design;
    XPtr<XIterator> designs;
    project->GetBoxDesigns(&designs);
    XPtr<XObj> first;
    if (designs && designs->Next(first) && first) {
        if (auto *own = dynamic_cast<XChBoxDesign *>(first.Get()))
            return XPtr<XChBoxDesign>(own);
    }
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario)) {
        auto *typed = dynamic_cast<XChScenario *>(scenario.Get());
        XPtr<XIterator> charts;
        if (typed)
            typed->GetCharts(&charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            auto *each = dynamic_cast<XChart *>(chart.Get());
            if (each && each->GetBoxDesign(-1, &design) && design)
                return design;
        }
    }
    return design;
}

/// Whether a look of `kind` holds its values itself. Layouts and the other looks that name
/// objects of the template's project (its box layouts, formats it shares) are left out: those
/// objects end with the template, and only a copy through the field pairs could carry them.
bool isOwnValueKind(int kind)
{
    switch (kind) {
    case xpBoxStyle:
    case xpBoxShadow:
    case xpTextStyle:
    case xpTextShadow:
    case xpImageStyle:
    case xpDateTimeStyle:
    case xpAmountStyle:
    case xpMoneyStyle:
    case xpTextStyle2:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CTemplatePropertyMap::Fill(const QString &path, PropertyMap &map, int elementKinds,
                                CZTModel *model)
{
    map.clear();
    XProject *project = model ? model->GetProject() : nullptr;
    if (!project || path.isEmpty() || elementKinds == 0)
        return false;
    CApplyTemplateFile file(project);
    if (!file.LoadTemplate(path, false) || !file.TemplateProject())
        return false;
    XPtr<XChBoxDesign> design = templateDesign(file.TemplateProject());
    if (!design)
        return false;
    // Fields take their own looks; boxes their own look and their fields'; anything else
    // only a look as a whole.
    const bool boxes = (elementKinds & zteBox) != 0;
    const bool fields = boxes || (elementKinds & zteField) != 0;
    const bool wholes = boxes || (elementKinds & ~zteField) != 0;
    XPtr<XIterator> lists;
    design->GetLists(&lists);
    XPtr<XObj> entry;
    while (lists && lists->Next(entry)) {
        CDesignList *list = CDesignList::Of(entry.Get());
        if (!list)
            continue;
        const int key = list->GetId() < 0 ? kWhole : list->GetId();
        if ((key == kWhole && !wholes) || (key != kWhole && !fields))
            continue;
        XPtr<XIterator> items;
        list->GetChildren(ciDesignItem, &items);
        XPtr<XObj> item;
        CStdPropList looks;
        while (items && items->Next(item)) {
            XPtr<XProperty> look;
            if (MakeItemProperty(item.Get(), &look) && look && isOwnValueKind(look->GetPropId()))
                looks.StoreProperty(look.Get());
        }
        if (looks.Size() > 0)
            map[key].StoreDuplicatesOf(looks);
    }
    return !map.empty();
}

} // namespace kvx
