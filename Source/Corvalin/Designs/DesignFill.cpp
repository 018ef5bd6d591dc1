#include "Corvalin/Designs/DesignFill.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"

namespace kvx::design_fill {

bool MayFill(CDesignMap &map)
{
    CDataHolder *factory = map.GetFactory();
    return factory && !factory->IsReadingRecords() && !model_services::IsReplayingHistory(&map);
}

bool FillList(CDesignMap &map, int listId, const int *kinds, int count, IItemAdjuster *adjuster)
{
    XPtr<CDesignList> list = map.EnsureList(listId);
    if (!list)
        return false;
    // A list of plain design items keeps every member of its items defined: reading an item's
    // member word there defines them all. A starting item defines them all too, so that a new
    // project stored and read back holds the same items; the members the registry and the
    // adjuster leave alone keep the kind's class defaults, as a read would give them.
    const bool definesAll = list->ItemClass() == ciDesignItem;
    bool complete = true;
    for (int i = count - 1; i >= 0; --i) {
        const auto kind = static_cast<EXProperty>(kinds[i]);
        XPtr<CDesignItem> held;
        if (list->FindItem(kind, &held))
            continue;
        XPtr<CDesignItem> item = list->EnsureItem(kind);
        if (!item) {
            complete = false;
            continue;
        }
        XProperty *property = item->HeldProp();
        if (!property)
            continue;
        XPtr<XProperty> before;
        property->Duplicate(&before);
        if (adjuster)
            adjuster->Adjust(listId, *property);
        bool widened = false;
        if (definesAll && property->GetMembers() != property->GetAllMembers()) {
            property->SetMembers(property->GetAllMembers());
            widened = true;
        }
        // The shared formats the item refers to follow the property's new values; when the
        // item kept its defaults they already do.
        if (widened || !before || !before->IsEqual(*property)) {
            item->Reinit();
        }
    }
    return complete;
}

} // namespace kvx::design_fill
