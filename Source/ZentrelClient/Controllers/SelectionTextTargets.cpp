#include "ZentrelClient/Controllers/SelectionTextTargets.h"

#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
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
    /// The labels one box's walk met, kept between boxes so that each walk allocates nothing.
    std::vector<CZTLabel *> seen;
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

void addElement(CZTElement *element, STargets &out, bool headForRecords);

} // namespace

std::vector<XPtr<XObj>> CSelectionTextTargets::Collect(const CZTSelection *selection,
                                                       bool headForRecords)
{
    std::vector<XPtr<XObj>> out;
    if (!selection)
        return out;
    STargets targets{out, {}, {}};
    // A box shows a few fields: room for them all at once, not grown box by box.
    const auto elements = std::size_t(selection->GetSelectionList().GetCount());
    targets.held.reserve(elements * 4);
    out.reserve(elements * 4);
    for (CZTElement *element : selection->GetSelectionList())
        addElement(element, targets, headForRecords);
    return out;
}

void CSelectionTextTargets::Add(CZTElement *element, std::vector<XPtr<XObj>> &out,
                                bool headForRecords)
{
    STargets targets{out, {}, {}};
    for (const XPtr<XObj> &held : out)
        targets.held.insert(held.Get());
    addElement(element, targets, headForRecords);
}

namespace {

/// The fields `box` shows itself: a record box's walk stays inside the record (travelling
/// across records would reach its head's other records).
void addOwnFields(CZTBox &box, STargets &out)
{
    CZTBoxFields fields(box);
    // A walk that came round again ends (it never should).
    std::vector<CZTLabel *> &seen = out.seen;
    seen.clear();
    for (CZTLabel *label = fields.GetFirstField();
         label && std::find(seen.begin(), seen.end(), label) == seen.end();
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
        seen.push_back(label);
        addField(dynamic_cast<CZTField *>(label), out);
    }
}

void addElement(CZTElement *element, STargets &out, bool headForRecords)
{
    if (!element)
        return;
    auto *node = dynamic_cast<CZTGroupBox *>(element);
    if (CZTBox *box = node ? node->AsBox() : nullptr) {
        if (headForRecords && box->IsMRBInnerBox())
            if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
                box = head;
        // A multi-record box: its records' fields first, then its own.
        if (box->IsMultiRecord())
            for (CZTBox *record : box->GetMRBChildList())
                if (record)
                    addOwnFields(*record, out);
        addOwnFields(*box, out);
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
