#include "ZentrelClient/Controllers/FieldSelection.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTBoxElementList.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

void CFieldSelection::CollectBoxFields(CZTContentBox *box, CZTElementList &list, bool skipOwn)
{
    CZTBoxLayoutInfo *info = box ? box->GetBoxLayoutInfo() : nullptr;
    if (!info)
        return;
    for (CZTBoxElement *element : info->GetElementList()) {
        if (!element)
            continue;
        if (element->GetType() == zteField) {
            if (!skipOwn)
                list.AddTail(element);
        } else if (element->GetType() == zteSubBox) {
            if (auto *sub = dynamic_cast<CZTSubBox *>(element))
                sub->GetMainBoxFieldList(list);
        }
    }
}

bool CFieldSelection::SelectAllFields(CZTController &tool)
{
    CZentrelViewBase *view = tool.GetView();
    IElementHost *chart = view ? tool.GetChart() : nullptr;
    if (!chart)
        return false;
    CZTElementList fields;
    chart->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *box = dynamic_cast<CZTContentBox *>(node);
            if (box && !box->IsIntermediate())
                CollectBoxFields(box, *static_cast<CZTElementList *>(data), false);
        },
        1, &fields);
    view->SelectElements(fields, true);
    return true;
}

bool CFieldSelection::AllSelectedFieldsArePictures(const CZTSelection *selection)
{
    if (!selection || selection->GetSelectionList().IsEmpty())
        return false;
    for (CZTElement *element : selection->GetSelectionList())
        if (element && element->GetType() == zteField &&
            !static_cast<CZTField *>(element)->IsPicture())
            return false;
    return true;
}

} // namespace kvx
