#include "ZentrelClient/Controllers/SelectionTextTargets.h"

#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/SelController.h"

#include <algorithm>
#include <unordered_set>

namespace kvx {
namespace {

/// The targets collected so far, and the same as a set (a large selection holds many).
struct STargets
{
    std::vector<XPtr<XObj>> &out;
    std::unordered_set<const XObj *> held;
};

void addTarget(XObj *object, STargets &targets)
{
    if (object && targets.held.insert(object).second)
        targets.out.emplace_back(object);
}

void addField(CZTField *field, STargets &targets)
{
    if (field && !field->IsPicture() && field->GetXField())
        addTarget(static_cast<XObj *>(field->GetXField()), targets);
}

void addElement(CZTElement *element, STargets &out);

} // namespace

std::vector<XPtr<XObj>> CSelectionTextTargets::Collect(const CZTSelection *selection)
{
    std::vector<XPtr<XObj>> out;
    if (!selection)
        return out;
    STargets targets{out, {}};
    for (CZTElement *element : selection->GetSelectionList())
        addElement(element, targets);
    return out;
}

void CSelectionTextTargets::Add(CZTElement *element, std::vector<XPtr<XObj>> &out)
{
    STargets targets{out, {}};
    for (const XPtr<XObj> &held : out)
        targets.held.insert(held.Get());
    addElement(element, targets);
}

namespace {

void addElement(CZTElement *element, STargets &out)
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

} // namespace
} // namespace kvx
