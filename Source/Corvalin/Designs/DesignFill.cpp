#include "Corvalin/Designs/DesignFill.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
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
        if (adjuster && property) {
            XPtr<XProperty> before;
            property->Duplicate(&before);
            adjuster->Adjust(listId, *property);
            // The shared formats the item refers to follow the property's new values; when the
            // adjuster kept the defaults they already do.
            if (!before || !before->IsEqual(*property))
                item->Reinit();
        }
    }
    return complete;
}

} // namespace kvx::design_fill
