#include "Corvalin/BoxLayouts/L6Services.h"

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

} // namespace kvx::l6services
