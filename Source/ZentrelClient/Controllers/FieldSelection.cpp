#include "ZentrelClient/Controllers/FieldSelection.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTBoxElementList.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <algorithm>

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

bool CFieldSelection::SelectFieldsOfDefinitions(CZTController &tool, const std::vector<long> &ids)
{
    CZentrelViewBase *view = tool.GetView();
    IElementHost *chart = view ? tool.GetChart() : nullptr;
    if (!chart || ids.empty())
        return false;
    struct SWalk
    {
        const std::vector<long> *ids;
        CZTElementList fields;
    } walk{&ids, {}};
    chart->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *into = static_cast<SWalk *>(data);
            auto *box = dynamic_cast<CZTContentBox *>(node);
            if (!box || box->IsIntermediate())
                return;
            CZTElementList all;
            CollectBoxFields(box, all, false);
            for (CZTElement *element : all) {
                auto *field = static_cast<CZTField *>(element);
                if (field->GetXField() &&
                    std::find(into->ids->begin(), into->ids->end(),
                              long(field->GetXField()->GetId())) != into->ids->end())
                    into->fields.AddTail(field);
            }
        },
        1, &walk);
    if (walk.fields.IsEmpty()) {
        tool.ClearSelection(true);
        return false;
    }
    view->SelectElements(walk.fields, true);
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
