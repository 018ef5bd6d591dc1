// What a field value does when its field definition changes type or link flag, and when the
// project substitutes values of its field.

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/FieldValues/ValueSubstitutions.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"

namespace kvx {

namespace field_val_notices {
kvxpu::IPUPicture *pictureOf(const XVariant &value)
{
    return value.GetKind() == xvObject ? dynamic_cast<kvxpu::IPUPicture *>(value.GetObject())
                                       : nullptr;
}
} // namespace field_val_notices

void CFieldVal::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    namespace fn = field_val_notices;
    if (!m_fieldDef.Is(fieldDef))
        return;
    const int oldType = GetType();
    newType &= 0xff;
    if (oldType == newType || m_value.IsEmpty())
        return;
    CDataFactory *recorder = factory();
    recordOldValue();
    if (recorder)
        recordNoValue(true);
    // Prepared in place for the new type; the new value is recorded once the type changed.
    if (oldType == CFieldValueText::ftAmount && newType == CFieldValueText::ftMoney &&
        m_value.GetKind() == xvAmount) {
        std::int64_t money = 0;
        // An amount too large for money has no money value: it is dropped rather than
        // wrapped to the most negative amount.
        if (CFieldValueText::MoneyFromDouble(m_value.GetDouble(), money))
            m_value.SetMoney(money);
        else
            m_value.Clear();
    } else if (oldType == CFieldValueText::ftMoney && newType == CFieldValueText::ftAmount &&
               m_value.GetKind() == xvMoney) {
        m_value.SetAmount(static_cast<double>(m_value.GetMoney()) / 10000.0);
    } else if (m_value.GetKind() == xvObject) {
        QString reference;
        if (kvxpu::IPUPicture *picture = fn::pictureOf(m_value))
            picture->GetPath(reference);
        m_value.SetText(reference);
    } else {
        const QString text = valueText().Format(m_value);
        m_value.SetText(text);
    }
}

void CFieldVal::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    if (!m_fieldDef.Is(fieldDef))
        return;
    const int newType = GetType();
    if ((oldType & 0xff) == newType)
        return;
    if (!m_value.IsEmpty()) {
        const XVariant prepared = m_value;
        switch (newType) {
        case CFieldValueText::ftMoney:
            if (prepared.GetKind() != xvMoney)
                valueText().ConvertText(prepared, newType, GetSchema(), m_value);
            break;
        case CFieldValueText::ftAmount:
            if (prepared.GetKind() != xvAmount)
                valueText().ConvertText(prepared, newType, GetSchema(), m_value);
            break;
        case CFieldValueText::ftPicture: {
            m_value.Clear();
            const std::int32_t id = pictureIdFor(prepared);
            CDataCacher *cache = GetFactory() ? GetFactory()->GetCache() : nullptr;
            if (CDataUnknown *picture = id != 0 && cache ? cache->Find(fciPictureUrl, id) : nullptr)
                m_value.SetObject(static_cast<XObj *>(picture));
            break;
        }
        default:
            valueText().ConvertText(prepared, newType, GetSchema(), m_value);
            break;
        }
    }
    recordNoValue(false);
    if (!m_value.IsEmpty())
        recordNewValue();
    reportValueChange();
}

void CFieldVal::OnFieldFlagChanging(XObj *fieldDef)
{
    namespace fn = field_val_notices;
    if (!m_fieldDef.Is(fieldDef) || !IsLinkField())
        return;
    const QString link = m_link ? *m_link : QString();
    if (CDataFactory *recorder = factory())
        recorder->RecordChangeOld(this, tagLink, link.utf16(), static_cast<int>(link.size()));
    const int type = GetType();
    if (type == CFieldValueText::ftPicture) {
        kvxpu::IPUPicture *picture = fn::pictureOf(m_value);
        if (!picture || !picture->GetImage()) {
            XVariant text;
            text.SetText(link);
            SetValue(text);
        }
    } else if (type == CFieldValueText::ftText) {
        if (m_value.GetKind() != xvText || m_value.GetTextLength() == 0)
            putText(tagText, link);
    }
}

void CFieldVal::OnFieldFlagChanged(XObj *fieldDef)
{
    if (!m_fieldDef.Is(fieldDef))
        return;
    if (!IsLinkField()) {
        m_link.reset();
        if (CDataFactory *recorder = factory())
            recorder->RecordChangeNew(this, tagLink, nullptr, 0);
        return;
    }
    const int type = GetType();
    if (type == CFieldValueText::ftPicture) {
        if (m_value.GetKind() == xvObject && m_value.GetObject()) {
            if (CDataUnknown *picture = m_value.GetObject()->AsDataUnknown()) {
                XVariant name;
                picture->GetDisplayName(name);
                if (name.GetKind() == xvText && name.GetTextLength() > 0)
                    putText(tagLink, name.GetText());
            }
        }
    } else if (type == CFieldValueText::ftText) {
        if (m_value.GetKind() == xvText && m_value.GetTextLength() > 0)
            putText(tagLink, m_value.GetText());
    }
}

void CFieldVal::ApplyValueSubstitutions(int fieldDefId,
                                        std::shared_ptr<nsField::Score> substitutions)
{
    if (!substitutions || fieldDefId != GetId() || !m_fieldDef)
        return;
    for (int i = 0; i < substitutions->GetItemsCount(); ++i) {
        const std::shared_ptr<nsField::ScoreItem> item = substitutions->GetItem(i);
        XVariant old;
        if (item && item->GetOldVal(old) && old == m_value)
            SetValue(item->GetVal());
    }
}

} // namespace kvx
