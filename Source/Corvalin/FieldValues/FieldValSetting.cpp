// Setting a field value: whatever kind the caller hands over is converted to the field's type
// here and stored through exactly one record, so that editing, loading and undo share a path.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/PlainValueSetting.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kvx {

void CFieldVal::putText(int tag, const QString &text)
{
    ExchAttr(tag, text.utf16(), static_cast<int>(text.size()));
}

namespace field_val_setting {

/// A typed-in edit of a value is one tracked change of a person's data; pictures and values
/// the field maps from others are not tracked as edits.
bool tracksEdits(CFieldVal &value)
{
    return value.GetType() != CFieldValueText::ftPicture &&
           !(value.GetSchema() & CFieldVal::mappedSchemaBit);
}

using ETableSetting = CFieldVal::ETableSetting;

ETableSetting clearedFrom(const XVariant &current, XVariant &out)
{
    if (current.IsEmpty())
        return ETableSetting::Unchanged;
    out.Clear();
    return ETableSetting::Put;
}

} // namespace field_val_setting

// SetValue's own conversion (plain_value_setting::SettingFor) and what the records it writes
// make of it (a text kept as KeptText keeps it, a number of the kind NumberKindFor gives, an
// equal value recording nothing), for the kinds that need no parsing.
CFieldVal::ETableSetting CFieldVal::TableSettingFor(const CFieldDef &fieldDef,
                                                    const XVariant &given, const XVariant &current,
                                                    XVariant &out, bool *outIsGiven)
{
    namespace fs = field_val_setting;
    namespace pvs = plain_value_setting;
    if (outIsGiven)
        *outIsGiven = false;
    if (fieldDef.Schema() & smartSchemaBit)
        return ETableSetting::Unchanged; // a smart field's value is computed, never set
    const int type = fieldDef.Schema() & 0xff;
    // Converted straight into `out` (or kept in `given`), which only a Put hands back.
    bool isGiven = false;
    switch (pvs::SettingFor(type, given, out, outIsGiven ? &isGiven : nullptr)) {
    case pvs::EPlainSetting::Clear:
        return fs::clearedFrom(current, out);
    case pvs::EPlainSetting::Keep:
        return ETableSetting::Unchanged;
    case pvs::EPlainSetting::NeedsParsing:
        return ETableSetting::NeedsObject;
    case pvs::EPlainSetting::Store:
        break;
    }
    if (outIsGiven)
        *outIsGiven = isGiven;
    const XVariant &stored = isGiven ? given : out;
    switch (stored.GetKind()) {
    case xvText:
        if (current.GetKind() == xvText && current.GetTextLength() == stored.GetTextLength() &&
            std::equal(current.GetTextData(), current.GetTextData() + current.GetTextLength(),
                       stored.GetTextData()))
            return ETableSetting::Unchanged;
        break;
    case xvMoney:
        if (current.GetKind() == xvMoney && current.GetMoney() == out.GetMoney())
            return ETableSetting::Unchanged;
        break;
    default: {
        const std::int32_t kind = current.GetKind();
        if ((kind == xvAmount || kind == xvDate) && current.GetDouble() == out.GetDouble())
            return ETableSetting::Unchanged;
        out.SetDouble(out.GetDouble(), pvs::NumberKindFor(kind, type));
        break;
    }
    }
    return ETableSetting::Put;
}

void CFieldVal::SetValue(const XVariant &value)
{
    namespace pvs = plain_value_setting;
    if (IsSmartField())
        return;
    std::optional<CTrackOperationGuard> edit;
    std::optional<CTrackStepGuard> step;
    if (field_val_setting::tracksEdits(*this)) {
        edit.emplace(this, track_kind::tkPersonEdited);
        step.emplace(this, track_kind::tkPersonEdited);
    }
    const int type = GetType();
    XVariant plain;
    switch (pvs::SettingFor(type, value, plain)) {
    case pvs::EPlainSetting::Store:
        if (plain.GetKind() == xvText) {
            putText(tagText, plain.GetText());
        } else if (plain.GetKind() == xvMoney) {
            const std::int64_t money = plain.GetMoney();
            ExchAttr(tagMoney, &money, 0);
        } else {
            const double number = plain.GetDouble();
            ExchAttr(tagNumber, &number, 0);
        }
        return;
    case pvs::EPlainSetting::Clear:
        ExchAttr(tagClear, nullptr, 0);
        return;
    case pvs::EPlainSetting::Keep:
        return;
    case pvs::EPlainSetting::NeedsParsing:
        break;
    }
    switch (type) {
    case CFieldValueText::ftMoney:
        setMoney(value);
        return;
    case CFieldValueText::ftAmount:
        setAmount(value);
        return;
    case CFieldValueText::ftPicture:
        setPicture(value);
        return;
    case CFieldValueText::ftDate:
        setDate(value);
        return;
    default:
        return;
    }
}

// The texts SetValue parses (every other kind it converts through SettingFor).
void CFieldVal::setMoney(const XVariant &value)
{
    std::int64_t money = 0;
    bool parsed = false;
    if (value.GetKind() == xvText) {
        const CFieldValueText text = valueText();
        if (GetSchema() == CFieldValueText::percentSchema) {
            parsed = text.ParsePercent(value.GetText(), money);
        } else {
            XPropAuto<CMoneyStyleProp> format(CMoneyStyle::AllMembers);
            CMoneyStyle *style = nullptr;
            if (CDataUnknown *object = m_fieldDef ? m_fieldDef->FormatObject() : nullptr) {
                XVariant holder;
                holder.SetObject(static_cast<XProperty *>(&format));
                if (object->GetValue(holder))
                    style = &format;
            }
            parsed = text.ParseMoney(value.GetText(), money, style);
        }
    }
    if (parsed)
        ExchAttr(tagMoney, &money, 0);
    else
        ExchAttr(tagClear, nullptr, 0);
}

void CFieldVal::setAmount(const XVariant &value)
{
    double number = 0;
    if (value.GetKind() == xvText && valueText().ParseAmount(value.GetText(), number))
        ExchAttr(tagNumber, &number, 0);
    else
        ExchAttr(tagClear, nullptr, 0);
}

void CFieldVal::setDate(const XVariant &value)
{
    double date = 0;
    if (value.GetKind() == xvText && valueText().ParseDate(value.GetText(), date))
        ExchAttr(tagNumber, &date, 0);
    else
        ExchAttr(tagClear, nullptr, 0);
}

void CFieldVal::setPicture(const XVariant &value)
{
    const std::int32_t id = pictureIdFor(value);
    if (id != 0)
        ExchAttr(tagPicture, &id, 0);
    else
        ExchAttr(tagClear, nullptr, 0);
}

std::int32_t CFieldVal::pictureIdFor(const XVariant &value)
{
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return 0;
    XPtr<kvxpu::IPUPicture> picture;
    if (value.GetKind() == xvObject) {
        auto *given = dynamic_cast<kvxpu::IPUPicture *>(value.GetObject());
        CDataUnknown *givenData = value.GetObject() ? value.GetObject()->AsDataUnknown() : nullptr;
        if (!given)
            return 0;
        if (givenData && givenData->GetFactory() == GetFactory())
            return given->GetPictureId();
        // A picture of another project: this project's equal picture, found or added.
        if (project->Pictures().GetPictureFrom(&picture, given, QString()) != 1 || !picture)
            return 0;
        return picture->GetPictureId();
    }
    if (value.GetKind() != xvText)
        return 0;
    QString reference;
    const int kind = valueText().ParsePicture(value.GetText(), reference);
    if ((kind != 1 && kind != 2) ||
        !project->Pictures().GetPictureForFile(&picture, reference, kind) || !picture)
        return 0;
    return picture->GetPictureId();
}

} // namespace kvx
