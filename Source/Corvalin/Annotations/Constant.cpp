#include "Corvalin/Annotations/Constant.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

namespace constant_impl {

/// The value kinds a constant holds a value of.
bool holdsText(std::int32_t kind)
{
    return kind == xvText;
}

bool holdsNumber(std::int32_t kind)
{
    return kind == xvAmount || kind == xvDate;
}

} // namespace constant_impl

using namespace constant_impl;

namespace {
const TClassCreator<CConstant> g_constantCreator(ciConstant, "CConstant");
}

CConstant::CConstant(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{
    if (isToday()) {
        const QString name = annot::EngineText(annot::textToday);
        CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
        m_kind = xvDate;
        m_value.SetDate(today());
    }
}

CConstant::~CConstant() = default;

bool CConstant::isToday() const
{
    return const_cast<CConstant *>(this)->CDataTNamed::GetId() == todayId;
}

double CConstant::today() const
{
    CDataHolder *factory = GetFactory();
    return factory ? factory->CurrentDate() : CDataHolder::SystemDate();
}

long CConstant::GetId() const
{
    return const_cast<CConstant *>(this)->CDataTNamed::GetId();
}

int CConstant::GetId()
{
    return CDataTNamed::GetId();
}

void CConstant::GetConstantStyle(CConstantStyle &style) const
{
    const_cast<CConstant *>(this)->GetStyle(style);
}

bool CConstant::GetStyle(CConstantStyle &style)
{
    return annot::FillTypedStyle<CConstantStyleProp>(*this, style);
}

void CConstant::GetName(QString &out) const
{
    out = NameText();
}

int CConstant::GetClassId()
{
    return ciConstant;
}

std::int64_t CConstant::GetKey64()
{
    return annot::KeyOf(ciConstant, GetId());
}

bool CConstant::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CConstantStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    auto *style = ExactCast<CConstantStyle>(property);
    if (property->GetPropId() != xpConstantStyle || !style)
        return false;
    std::int32_t filled = 0;
    if (requested & CConstantStyle::maskName) {
        style->m_name.SetText(NameText());
        filled |= CConstantStyle::maskName;
    }
    if (requested & CConstantStyle::maskKind) {
        style->m_kindWord = (static_cast<std::int32_t>(m_flag) << 4) | m_kind;
        filled |= CConstantStyle::maskKind;
    }
    property->SetMembers(filled);
    property->SetApplicableMembers(CConstantStyle::AllMembers);
    return true;
}

void CConstant::SetProp(XProperty *property)
{
    auto *style = ExactCast<CConstantStyle>(property);
    if (isToday() || !style || property->GetPropId() != xpConstantStyle)
        return;
    const std::int32_t members = property->GetMembers();
    if (members & CConstantStyle::maskName) {
        const QString name =
            style->m_name.GetKind() == xvText ? style->m_name.GetText() : QString();
        SetFieldValue(nameTag, name.utf16(), static_cast<int>(name.size()));
    }
    if (members & CConstantStyle::maskKind) {
        const std::int32_t kind = style->m_kindWord & 0xf;
        const auto flag = static_cast<std::int8_t>(style->m_kindWord >> 4);
        SetFieldValue(tagKind, &kind, 0);
        SetFieldValue(tagFlag, &flag, 0);
    }
}

bool CConstant::GetValue(XVariant &out)
{
    if (isToday())
        m_value.SetDate(today());
    out = m_value;
    return m_kind != xvEmpty;
}

void CConstant::SetValue(const XVariant &value)
{
    if (isToday() || value.GetKind() != m_kind)
        return;
    if (holdsText(m_kind)) {
        // An empty text goes as a lone terminator: a count of 0 reads up to it.
        SetFieldValue(tagText, value.GetTextLength() > 0 ? value.GetTextData() : u"",
                      static_cast<int>(value.GetTextLength()));
    } else if (holdsNumber(m_kind)) {
        const double number = value.GetDouble();
        SetFieldValue(tagNumber, &number, 0);
    }
}

void CConstant::resetValueFor(std::int32_t kind)
{
    switch (kind) {
    case xvEmpty:
        m_value.Clear();
        break;
    case xvText:
        m_value.SetText(QString());
        break;
    case xvAmount:
        m_value.SetAmount(0.0);
        break;
    case xvDate:
        m_value.SetDate(today());
        break;
    default:
        break; // a kind without a value of its own keeps what was there
    }
}

int CConstant::applyKind(std::int32_t kind)
{
    if (kind == m_kind)
        return 0;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        // The old value goes into the step first, so that undoing the kind change brings the
        // value back after the kind.
        if (holdsText(m_kind)) {
            const QString text = m_value.GetText();
            factory->RecordChangeOld(this, tagText, text.utf16(), static_cast<int>(text.size()));
        } else if (holdsNumber(m_kind)) {
            const double number = m_value.GetDouble();
            factory->RecordChangeOld(this, tagNumber, &number, 0);
        }
        factory->RecordChange(this, tagKind, &m_kind, &kind, 0, 0);
    }
    m_kind = kind;
    resetValueFor(kind);
    return valueChangedMask;
}

int CConstant::applyText(const char16_t *data, int count)
{
    if (!holdsText(m_kind))
        return 0;
    const QString text = annot::RecordText(data, count);
    const QString old = m_value.GetText();
    if (text == old && m_value.GetKind() == xvText)
        return 0;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordChange(this, tagText, old.utf16(), text.utf16(),
                              static_cast<int>(old.size()), static_cast<int>(text.size()));
    }
    m_value.SetText(text);
    return valueChangedMask;
}

int CConstant::applyNumber(const void *data)
{
    if (!holdsNumber(m_kind) || !data)
        return 0;
    double number;
    std::memcpy(&number, data, sizeof number);
    const double old = m_value.GetDouble();
    if (number == old && m_value.GetKind() == m_kind)
        return 0;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagNumber, &old, &number, 0, 0);
    m_value.Clear(m_kind);
    if (m_kind == xvDate)
        m_value.SetDate(number);
    else
        m_value.SetAmount(number);
    return valueChangedMask;
}

void CConstant::applyFlag(const void *data)
{
    if (!data)
        return;
    std::int8_t flag;
    std::memcpy(&flag, data, sizeof flag);
    if (flag == m_flag)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagFlag, &m_flag, &flag, 0, 0);
    m_flag = flag;
}

int CConstant::ExchAttr(int tag, const void *data, int count)
{
    if (isToday())
        return 0;
    const XVariant before = m_value;
    int mask = 0;
    bool ownTag = true;
    switch (tag) {
    case tagKind:
        if (data) {
            std::int32_t kind;
            std::memcpy(&kind, data, sizeof kind);
            mask |= applyKind(kind);
        }
        break;
    case tagText:
        mask |= applyText(static_cast<const char16_t *>(data), count);
        break;
    case tagNumber:
        mask |= applyNumber(data);
        break;
    case tagFlag:
        applyFlag(data);
        break;
    default:
        ownTag = false;
        mask |= CDataTNamed::ExchAttr(tag, data, count);
        break;
    }
    CDataFactory *factory = model_services::FactoryOf(this);
    if (factory && ownTag && !(m_value == before))
        factory->FinalizeFront(this, before, false);
    if (factory && mask != 0)
        factory->RecordObjectChange(this, mask);
    return 0;
}

bool CConstant::Attach()
{
    const bool attached = CDataTNamed::Attach();
    if (attached && !isToday()) {
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->FinalizeFront(this, XVariant(), false);
    }
    return attached;
}

void CConstant::Detach()
{
    if (!isToday()) {
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->FinalizeFront(this, m_value, true);
    }
    CDataTNamed::Detach();
}

void CConstant::WriteOwnFields(XAction &action)
{
    if (isToday())
        return; // built in: the reader makes it afresh
    action.OnField(tagKind, &m_kind, 0);
    if (holdsText(m_kind)) {
        const QString text = m_value.GetText();
        action.OnField(tagText, text.utf16(), static_cast<int>(text.size()));
    } else if (holdsNumber(m_kind)) {
        const double number = m_value.GetDouble();
        action.OnField(tagNumber, &number, 0);
    }
    if (annot::TargetVersion(action) >= annot::versionConstantFlag)
        action.OnField(tagFlag, &m_flag, 0);
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
