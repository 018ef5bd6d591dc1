// Setting a field value: whatever kind the caller hands over is converted to the field's type
// here and stored through exactly one record, so that editing, loading and undo share a path.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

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

/// Blanks and tabs only (or nothing) make no text value (as a text record reads it).
bool blankText(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

using ETableSetting = CFieldVal::ETableSetting;

ETableSetting clearedFrom(const XVariant &current, XVariant &out)
{
    if (current.IsEmpty())
        return ETableSetting::Unchanged;
    out.Clear();
    return ETableSetting::Put;
}

/// A number keeps the kind of a number kept before; a first one takes the field's.
ETableSetting numberFrom(double number, int fieldType, const XVariant &current, XVariant &out)
{
    const std::int32_t kind = current.GetKind();
    if (kind == xvAmount || kind == xvDate) {
        if (current.GetDouble() == number)
            return ETableSetting::Unchanged;
        out.SetDouble(number, kind);
        return ETableSetting::Put;
    }
    out.SetDouble(number, CFieldDef::ValueKindOf(fieldType) == xvDate ? xvDate : xvAmount);
    return ETableSetting::Put;
}

} // namespace field_val_setting

// The same conversions as SetValue and the records it writes (setText and applyText, setMoney,
// setAmount, setDate and applyNumber, applyClear), for the kinds that need no parsing.
CFieldVal::ETableSetting CFieldVal::TableSettingFor(const CFieldDef &fieldDef,
                                                    const XVariant &given,
                                                    const XVariant &current, XVariant &out)
{
    namespace fs = field_val_setting;
    if (fieldDef.Schema() & smartSchemaBit)
        return ETableSetting::Unchanged; // a smart field's value is computed, never set
    const int type = fieldDef.Schema() & 0xff;
    switch (type) {
    case CFieldValueText::ftText:
    case CFieldValueText::ftName: {
        if (given.GetKind() != xvText || given.GetTextLength() == 0)
            return fs::clearedFrom(current, out);
        QString text = given.GetText();
        text.replace(u'\t', QStringLiteral("        "));
        if (fs::blankText(text))
            return fs::clearedFrom(current, out);
        if (current.GetKind() == xvText && current.GetText() == text)
            return ETableSetting::Unchanged;
        out.SetText(text);
        return ETableSetting::Put;
    }
    case CFieldValueText::ftMoney:
        if (given.GetKind() == xvText)
            return ETableSetting::NeedsObject;
        if (given.GetKind() != xvMoney)
            return fs::clearedFrom(current, out);
        if (current.GetKind() == xvMoney && current.GetMoney() == given.GetMoney())
            return ETableSetting::Unchanged;
        out.SetMoney(given.GetMoney());
        return ETableSetting::Put;
    case CFieldValueText::ftAmount:
        switch (given.GetKind()) {
        case xvAmount:
            return fs::numberFrom(given.GetDouble(), type, current, out);
        case xvInt:
            return fs::numberFrom(given.GetInt(), type, current, out);
        case xvText:
            return ETableSetting::NeedsObject;
        default:
            return fs::clearedFrom(current, out);
        }
    case CFieldValueText::ftDate:
        switch (given.GetKind()) {
        case xvDate:
            return fs::numberFrom(given.GetDouble(), type, current, out);
        case xvText:
            return ETableSetting::NeedsObject;
        case xvEmpty:
            return fs::clearedFrom(current, out);
        default:
            return ETableSetting::Unchanged; // other kinds leave a date as it is
        }
    default:
        return ETableSetting::NeedsObject;
    }
}

void CFieldVal::SetValue(const XVariant &value)
{
    if (IsSmartField())
        return;
    std::optional<CTrackOperationGuard> edit;
    std::optional<CTrackStepGuard> step;
    if (field_val_setting::tracksEdits(*this)) {
        edit.emplace(this, track_kind::tkPersonEdited);
        step.emplace(this, track_kind::tkPersonEdited);
    }
    switch (GetType()) {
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
    case CFieldValueText::ftText:
    case CFieldValueText::ftName:
        setText(value);
        return;
    default:
        return;
    }
}

void CFieldVal::setMoney(const XVariant &value)
{
    std::int64_t money = 0;
    bool parsed = false;
    if (value.GetKind() == xvMoney) {
        money = value.GetMoney();
        parsed = true;
    } else if (value.GetKind() == xvText) {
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
    bool parsed = false;
    switch (value.GetKind()) {
    case xvAmount:
        number = value.GetDouble();
        parsed = true;
        break;
    case xvInt:
        number = value.GetInt();
        parsed = true;
        break;
    case xvText:
        parsed = valueText().ParseAmount(value.GetText(), number);
        break;
    default:
        break;
    }
    if (parsed)
        ExchAttr(tagNumber, &number, 0);
    else
        ExchAttr(tagClear, nullptr, 0);
}

void CFieldVal::setDate(const XVariant &value)
{
    double date = 0;
    switch (value.GetKind()) {
    case xvDate:
        date = value.GetDouble();
        ExchAttr(tagNumber, &date, 0);
        return;
    case xvText:
        if (valueText().ParseDate(value.GetText(), date))
            ExchAttr(tagNumber, &date, 0);
        else
            ExchAttr(tagClear, nullptr, 0);
        return;
    case xvEmpty:
        ExchAttr(tagClear, nullptr, 0);
        return;
    default:
        return; // other kinds leave a date as it is
    }
}

void CFieldVal::setText(const XVariant &value)
{
    if (value.GetKind() == xvText && value.GetTextLength() > 0)
        putText(tagText, value.GetText());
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
