#include "ZentrelClient/Controllers/SelectionTextTargets.h"

#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/SelController.h"

#include <algorithm>

namespace kvx {
namespace {

void addTarget(XObj *object, std::vector<XPtr<XObj>> &out)
{
    if (!object)
        return;
    if (std::none_of(out.begin(), out.end(),
                     [object](const XPtr<XObj> &held) { return held.Get() == object; }))
        out.emplace_back(object);
}

void addField(CZTField *field, std::vector<XPtr<XObj>> &out)
{
    if (field && !field->IsPicture() && field->GetXField())
        addTarget(static_cast<XObj *>(field->GetXField()), out);
}

} // namespace

std::vector<XPtr<XObj>> CSelectionTextTargets::Collect(const CZTSelection *selection)
{
    std::vector<XPtr<XObj>> out;
    if (!selection)
        return out;
    for (CZTElement *element : selection->GetSelectionList())
        Add(element, out);
    return out;
}

void CSelectionTextTargets::Add(CZTElement *element, std::vector<XPtr<XObj>> &out)
{
    if (!element)
        return;
    auto *node = dynamic_cast<CZTGroupBox *>(element);
    if (CZTBox *box = node ? node->AsBox() : nullptr) {
        CZTBoxFields fields(*box);
        // A walk that came round again ends (it never should).
        std::vector<CZTLabel *> seen;
        for (CZTLabel *label = fields.GetFirstField();
             label && std::find(seen.begin(), seen.end(), label) == seen.end();
             label = fields.GetNextLabelOrField(label, true, nullptr, nullptr, 1, true)) {
            seen.push_back(label);
            addField(dynamic_cast<CZTField *>(label), out);
        }
        return;
    }
    if (auto *field = dynamic_cast<CZTField *>(element)) {
        addField(field, out);
        return;
    }
    if (CSelController::IsTextObject(element))
        addTarget(element->GetXObj(), out);
}

} // namespace kvx
