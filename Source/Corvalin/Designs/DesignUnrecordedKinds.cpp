// Design kinds without records of their own: a design item of such a kind keeps only its kind
// and member mask in files, and is read back with its kind's defaults; its values are settings
// of the session, not of the file. Drawings, field definitions, formulas and increments may
// still be edited through a design: the change is taken as a whole and recorded for undo as the
// values before and after. The others (the design-item head, expression and report groups,
// summaries) offer nothing to change.

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Factory/ObjectFactory.h"

#include <new>

namespace kvx::design_kind_table {

namespace design_unrecorded_kinds {

struct HeldValuesChange
{
    XPtr<XProperty> before;
    XPtr<XProperty> after;
};

XPtr<XProperty> wholeCopy(const XProperty &values)
{
    XProperty *copied = nullptr;
    XPtr<XProperty> copy;
    if (values.Duplicate(&copied)) {
        copy.Attach(copied);
        copy->SetMembers(copy->GetAllMembers());
    }
    return copy;
}

std::intptr_t replayHeldValues(int code, CDataUnknown *object, std::int32_t, std::intptr_t data)
{
    auto *change = reinterpret_cast<HeldValuesChange *>(data);
    switch (code) {
    case 1024: // recorded: the record keeps its own pair of values
        return reinterpret_cast<std::intptr_t>(new (std::nothrow) HeldValuesChange(*change));
    case 0:
        delete change;
        return 0;
    case 1:
    case 2:
        if (CDesignItem *item = object ? object->AsDesignItem() : nullptr; item && change) {
            const XPtr<XProperty> &values = code == 1 ? change->before : change->after;
            if (values)
                item->ApplyValues(*values);
        }
        return data;
    default:
        return data;
    }
}

void setWhole(CDesignItem &item, XProperty &given)
{
    const XProperty *own = item.HeldProp();
    if (!own)
        return;
    XPtr<XProperty> before = wholeCopy(*own);
    XPtr<XProperty> after = wholeCopy(given);
    if (!before || !after || before->IsEqual(*after))
        return;
    HeldValuesChange change{before, after};
    if (CDataFactory *factory = design_records::factoryOf(item))
        factory->RecordCallbackFront(&item, 0, &replayHeldValues,
                                     reinterpret_cast<std::intptr_t>(&change));
    item.ApplyValues(*after);
}

/// Kinds that offer no member to SetProp.
void initClosed(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    item.OwnProp()->SetApplicableMembers(0);
}

} // namespace design_unrecorded_kinds

void AddUnrecordedKinds(KindTable &table)
{
    using namespace design_unrecorded_kinds;
    for (EXProperty kind :
         {xpDrawingStyle, xpFieldDefStyle, xpFormulaStyle, xpFormula6, xpIncrementStyle})
        table[kind] = {&InitPlainly, &setWhole, &WriteNothing, &ReadNothing};
    for (EXProperty kind : {xpDesignItemStyle, xpExpGroupStyle, xpRepGroupStyle, xpSummaryStyle})
        table[kind] = {&initClosed, &SetNothing, &WriteNothing, &ReadNothing};
}

} // namespace kvx::design_kind_table
