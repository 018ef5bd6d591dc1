#include "Corvalin/BoxLayouts/L6Services.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProperty.h"

namespace kvx::l6services {

namespace {
DesignDefaultFn g_l6DesignDefaults = nullptr;
}

DesignDefaultFn InstallDesignDefaults(DesignDefaultFn fn)
{
    DesignDefaultFn previous = g_l6DesignDefaults;
    g_l6DesignDefaults = fn;
    return previous;
}

void FillDefaults(CDataUnknown *object, XProperty &property)
{
    if (g_l6DesignDefaults && g_l6DesignDefaults(object, property) && property.GetMembers() != 0)
        return;
    property.SetMembers(property.GetAllMembers());
}

std::vector<XPtr<XObj>> ProjectFieldDefs(CDataUnknown &object)
{
    std::vector<XPtr<XObj>> defs;
    XPtr<XIterator> all;
    if (XChProject *project = model_services::ChartProjectOf(&object))
        project->GetFieldDefs(&all);
    if (!all)
        return defs;
    all->xiRestart();
    for (XPtr<XObj> def; all->Next(def);) {
        if (def && def->AsFieldDef())
            defs.push_back(def);
    }
    return defs;
}

} // namespace kvx::l6services
