#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"

#include "Corvalin/BoxLayouts/LayoutItemWalker.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/LayoutPrep/LayoutItemRules.h"
#include "Corvalin/LayoutPrep/PreparedLayoutShare.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace kvxutils {

namespace box_layout_prep {

/// The owner of the fields whose values the box keeps itself.
constexpr int boxOwner = 3;
/// The option of a field definition that hides a zero value.
constexpr int hideZeroOption = 0x80;
constexpr std::int32_t schemaFlag = 0x10000;
constexpr std::int32_t amountSchema = 0x904;
constexpr std::int32_t moneySchema = 0xA03;
constexpr std::int32_t percentageSchema = 0x20B03;
constexpr double zeroLimit = 1e-6;
/// Money values are kept in ten-thousandths.
constexpr double moneyUnit = 10000.0;

bool isNumberSchema(std::int32_t schema)
{
    const std::int32_t plain = schema & ~schemaFlag;
    return plain == amountSchema || plain == moneySchema || plain == percentageSchema;
}

/// Whether `def` itself asks for zero values to be hidden: the tests that need no value.
bool hidesZeroValues(kvx::XChFieldDef *def)
{
    if (!def || def->GetKind() != boxOwner)
        return false;
    if (kvx::CFieldDef *own = kvx::CFieldDef::Of(def))
        return (own->Flags() & hideZeroOption) && isNumberSchema(def->TypeWord());
    kvx::CDataUnknown *data = def->AsDataUnknown();
    kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mFlag0080);
    if (!data || !data->GetProp(&style, false) ||
        !(style.GetMembers() & kvx::CFieldDefStyle::mFlag0080) ||
        !(style.m_flags & hideZeroOption))
        return false;
    return isNumberSchema(def->TypeWord());
}

bool isZeroValue(const kvx::XVariant *value)
{
    if (!value || value->GetKind() == kvx::xvEmpty)
        return true;
    double number = 0;
    if (value->GetKind() == kvx::xvMoney)
        number = static_cast<double>(value->GetMoney()) / moneyUnit;
    else if (value->GetKind() == kvx::xvAmount)
        number = value->GetDouble();
    else
        return false;
    return std::fabs(number) <= zeroLimit;
}

kvx::XProject *projectOf(kvx::XObj *object)
{
    kvx::CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetProject() : nullptr;
}

/// Puts `layout` into `out` with one more reference.
bool handOut(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout)
{
    *out = layout;
    layout->AddRef();
    return true;
}

/// The field definitions of the project in its order, without a list made for the asking.
template <class Visit> void forEachFieldDef(kvx::XProject *project, Visit &&visit)
{
    kvx::CProjectServices *services =
        kvx::ProjectOf(project ? project->AsDataUnknown() : nullptr);
    if (!services)
        return;
    for (const kvx::XPtr<kvx::CDataUnknown> &def : services->Fields().FieldDefsInOrder()) {
        kvx::XObj *object = def ? static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(def.Get())) : nullptr;
        if (object && object->AsFieldDef() && !visit(object))
            return;
    }
}

/// Takes out of the working copy (made of kind `type` on first need) the items of every field
/// of `box` that is hidden as zero. False when a copy was needed and none could be made.
bool removeZeroFields(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *source,
                      kvx::XChPosition *box, kvx::XProject *project, int type)
{
    bool copied = true;
    forEachFieldDef(project, [&](kvx::XObj *object) {
        kvx::XChFieldDef *def = object->AsFieldDef();
        if (!TestFieldToZero(box, def))
            return true;
        if (!slot && !CopyLayoutByType(slot, source, type)) {
            copied = false;
            return false;
        }
        slot->RemoveFieldDefItems(object, true);
        return true;
    });
    return copied;
}

} // namespace box_layout_prep

bool TestFieldToZero(kvx::XChPosition *box, kvx::XChFieldDef *def)
{
    namespace blp = box_layout_prep;
    if (!box || !blp::hidesZeroValues(def))
        return false;
    kvx::XVariant scratch;
    return blp::isZeroValue(kvx::box_field_value::StoredValueOf(box, def, scratch));
}

bool TestFieldToZero(kvx::XChField *field)
{
    kvx::XPtr<kvx::XChFieldDef> def;
    kvx::XPtr<kvx::XChPosition> box;
    if (!field || !field->GetFieldDef(&def) || !def)
        return false;
    if (!box_layout_prep::hidesZeroValues(def.Get()))
        return false;
    if (!field->GetPosition(&box) || !box)
        return true; // no value object: the field reads as empty
    kvx::XVariant scratch;
    return box_layout_prep::isZeroValue(
        kvx::box_field_value::StoredValueOf(box.Get(), def.Get(), scratch));
}

void DoFieldsCondition(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *source,
                       kvx::XChPosition *box, int type)
{
    if (!slot) {
        if (!source)
            return;
        slot = source;
        slot->AddRef();
    }
    // Removing items while walking would move the cells under the walker: the hidden ones are
    // queued and removed once the walk is over.
    std::vector<kvxl6::ILSItem *> removals;
    CLayoutItemWalker walker(slot);
    while (kvxl6::ILSItem *item = walker.Next()) {
        if (item->GetType() == -2)
            continue;
        BoxDesignList designs;
        const bool collected = CollectFieldClampings(item, box, designs);
        const bool hidden = TestItemCondition(item, box, &designs);
        if (!collected && !hidden)
            continue;
        if (slot == source) {
            // The first change: the walk goes on in the copy, which has the source's grid and
            // items, from this item's place. The items before it gave no change; the copy's
            // item here takes what was found for this one.
            if (!CopyLayoutByType(slot, source, type))
                return;
            walker.ResumeIn(slot);
            item = walker.Next();
            if (!item)
                break;
        }
        if (hidden)
            removals.push_back(item);
        else
            ApplyFieldClampings(item, box, designs);
    }
    if (slot == source)
        return;
    for (kvxl6::ILSItem *item : removals) {
        if (item)
            slot->RemoveItem(item);
    }
}

namespace box_layout_prep {

/// The preparation itself, for arguments checked: `slot` is empty on entry.
bool prepareChecked(kvxl6::ILSBoxLayout **slotOut, kvxl6::ILSBoxLayout *layout,
                    kvx::XChPosition *box, kvx::XProject *project)
{
    namespace blp = box_layout_prep;
    const int type = layout->GetL6Type();
    const bool allFields = IsAllFieldsMode(project);
    kvxl6::ILSBoxLayout *&slot = *slotOut;

    if (type == kvxl6::l6WithSubBox || type == kvxl6::l6SubBox) {
        if (allFields)
            return blp::handOut(slotOut, layout);
        if (blp::removeZeroFields(slot, layout, box, project, type)) {
            DoFieldsCondition(slot, layout, box, type);
            if (slot)
                return true;
        }
        return blp::handOut(slotOut, layout);
    }

    const int kind = box->GetKind();
    if (kind == -1 || kind == 1 || kind == 5 || kind == 6)
        return blp::handOut(slotOut, layout);

    if (allFields) {
        std::vector<kvx::XObj *> missing;
        blp::forEachFieldDef(project, [&missing](kvx::XObj *def) {
            missing.push_back(def);
            return true;
        });
        kvx::XPtr<kvx::XIterator> shown;
        if (layout->GetFieldDefs(&shown) && shown) {
            shown->xiRestart();
            for (kvx::XPtr<kvx::XObj> def; shown->Next(def);)
                std::erase(missing, def.Get());
        }
        if (!missing.empty() && CopyLayoutByType(slot, layout, kvxl6::l6Plain)) {
            for (kvx::XObj *def : missing)
                slot->PlaceFieldDef(def, nullptr);
            slot->ReleasePalette();
            return true;
        }
        return blp::handOut(slotOut, layout);
    }

    if (IsPictureOff(box)) {
        kvx::XPtr<kvx::XIterator> shown;
        if (layout->GetFieldDefs(&shown) && shown) {
            std::vector<kvx::XPtr<kvx::XObj>> pictures;
            shown->xiRestart();
            for (kvx::XPtr<kvx::XObj> def; shown->Next(def);) {
                if (IsTypeCode5(def.Get()))
                    pictures.push_back(def);
            }
            for (const kvx::XPtr<kvx::XObj> &def : pictures) {
                if (!slot && !CopyLayoutByType(slot, layout, kvxl6::l6Plain))
                    break;
                slot->RemoveFieldDefItems(def.Get(), false);
            }
        }
        if (slot) {
            slot->ReleasePalette();
            return true;
        }
    }

    if (blp::removeZeroFields(slot, layout, box, project, kvxl6::l6Plain)) {
        DoFieldsCondition(slot, layout, box, kvxl6::l6Plain);
        if (slot)
            return true;
    }
    return blp::handOut(slotOut, layout);
}

/// PrepareBoxLayout's handling of its out-parameter and arguments; `share` says whether an
/// installed share is asked.
bool prepareFor(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box,
                bool share)
{
    kvxl6::ILSBoxLayout *privateSlot = nullptr;
    kvxl6::ILSBoxLayout **slotOut = out ? out : &privateSlot;
    struct SlotRelease
    {
        kvxl6::ILSBoxLayout *&slot;
        ~SlotRelease()
        {
            if (slot)
                slot->Release();
        }
    } privateRelease{privateSlot};
    if (*slotOut) {
        (*slotOut)->Release();
        *slotOut = nullptr;
    }
    kvx::XProject *project = projectOf(box);
    if (!layout || !box || !project || projectOf(layout) != project)
        return false;
    if (CPreparedLayoutShare *installed = share ? CPreparedLayoutShare::Installed(box) : nullptr)
        return installed->Prepare(*slotOut, layout, box);
    return prepareChecked(slotOut, layout, box, project);
}

} // namespace box_layout_prep

bool PrepareBoxLayout(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout,
                      kvx::XChPosition *box)
{
    return box_layout_prep::prepareFor(out, layout, box, true);
}

bool PrepareBoxLayoutAlone(kvxl6::ILSBoxLayout **out, kvxl6::ILSBoxLayout *layout,
                           kvx::XChPosition *box)
{
    return box_layout_prep::prepareFor(out, layout, box, false);
}

} // namespace kvxutils
