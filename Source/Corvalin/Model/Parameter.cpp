#include "Corvalin/Model/Parameter.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

XPtr<CParameter> CParameter::Make(CDataUnknown *holder, int id, int parameterId)
{
    XPtr<CParameter> parameter;
    parameter.Assign(new CParameter(holder, id, parameterId));
    return parameter;
}

CParameter::CParameter(CDataUnknown *holder, int id, int parameterId)
    : CDataHolded(holder, id)
    , m_parameterId(parameterId)
{}

CParameter::~CParameter() = default;

int CParameter::GetClassId()
{
    return m_parameterId;
}

bool CParameter::GetValue(XVariant &out)
{
    out = m_value;
    return true;
}

// Records the value as the old (or new) side of a change: undo plays the old sides back in
// reverse order, redo the new sides in order.
void CParameter::recordValue(const XVariant &value, bool asOld)
{
    if (!model_services::IsRecording(this))
        return;
    auto record = [&](int tag, const void *data, int count) {
        if (asOld)
            model_services::RecordChange(this, tag, data, nullptr, count, 0);
        else
            model_services::RecordChange(this, tag, nullptr, data, 0, count);
    };
    switch (value.GetKind()) {
    case xvText:
        record(tagText, value.GetTextData(), static_cast<int>(value.GetTextLength()));
        break;
    case xvInt: {
        const std::int32_t number = value.GetInt();
        record(tagInteger, &number, 0);
        break;
    }
    case xvAmount:
    case xvDate: {
        const double amount = value.GetDouble();
        record(tagAmount, &amount, 0);
        break;
    }
    case xvBytes:
        record(tagBytes, value.GetBytes(), static_cast<int>(value.GetBytesLength()));
        break;
    default:
        // No value record can say "no value": the first value a parameter takes is taken
        // back by a record that empties it again when it is undone.
        if (asOld && value.IsEmpty())
            model_services::RecordCallback(this, 0, &CParameter::emptyOnUndo, 0);
        break;
    }
}

std::intptr_t CParameter::emptyOnUndo(int code, CDataUnknown *object, std::int32_t,
                                      std::intptr_t data)
{
    constexpr int undoing = 1;
    if (code == undoing) {
        if (auto *parameter = ExactCast<CParameter>(object))
            parameter->m_value.Clear();
    }
    return data;
}

void CParameter::SetValue(const XVariant &value)
{
    switch (value.GetKind()) {
    case xvText:
    case xvBool:
    case xvInt:
    case xvAmount:
    case xvBytes:
        break;
    default:
        if (CDataHolder *factory = GetFactory())
            factory->SetResult(-2, false);
        return;
    }
    const XVariant old = m_value;
    recordValue(old, true);
    applyValue(value);
    recordValue(m_value, false);
}

void CParameter::applyValue(const XVariant &value)
{
    switch (value.GetKind()) {
    case xvText:
        ExchAttr(tagText, value.GetTextData(), 0);
        break;
    case xvBool: {
        const std::int32_t number = value.GetBool() ? 1 : 0;
        ExchAttr(tagInteger, &number, 0);
        break;
    }
    case xvInt: {
        const std::int32_t number = value.GetInt();
        ExchAttr(tagInteger, &number, 0);
        break;
    }
    case xvAmount: {
        const double amount = value.GetDouble();
        ExchAttr(tagAmount, &amount, 0);
        break;
    }
    case xvBytes:
        ExchAttr(tagBytes, value.GetBytes(), static_cast<int>(value.GetBytesLength()));
        break;
    default:
        if (CDataHolder *factory = GetFactory())
            factory->SetResult(-2, false);
        break;
    }
}

int CParameter::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagParameterId:
        if (data)
            std::memcpy(&m_parameterId, data, sizeof m_parameterId);
        break;
    case tagInteger:
        if (data) {
            std::int32_t number;
            std::memcpy(&number, data, sizeof number);
            m_value.SetInt(number);
        }
        break;
    case tagAmount:
        if (data) {
            double amount;
            std::memcpy(&amount, data, sizeof amount);
            m_value.SetAmount(amount); // a date keeps its kind
        }
        break;
    case tagBytes:
        m_value.SetBytes(data && count > 0 ? static_cast<std::uint32_t>(count) : 0u, data);
        break;
    case tagText: {
        if (!data) {
            m_value.SetText(u"");
            break;
        }
        const auto *text = static_cast<const char16_t *>(data);
        if (count > 0)
            m_value.SetText(text, static_cast<std::uint32_t>(count));
        else
            m_value.SetText(text);
        break;
    }
    default:
        CDataHolded::ExchAttr(tag, data, count);
        break;
    }
    return 0;
}

void CParameter::WriteOwnFields(XAction &action)
{
    action.OnField(tagParameterId, &m_parameterId, 0);
    switch (m_value.GetKind()) {
    case xvText:
        action.OnField(tagText, m_value.GetTextData(), static_cast<int>(m_value.GetTextLength()));
        break;
    case xvInt: {
        const std::int32_t number = m_value.GetInt();
        action.OnField(tagInteger, &number, 0);
        break;
    }
    case xvAmount:
    case xvDate: {
        const double amount = m_value.GetDouble();
        action.OnField(tagAmount, &amount, 0);
        break;
    }
    case xvBytes:
        action.OnField(tagBytes, m_value.GetBytes(), static_cast<int>(m_value.GetBytesLength()));
        break;
    default:
        break;
    }
    CDataHolded::WriteOwnFields(action);
}

bool CParameter::HasName()
{
    return false;
}

void CParameter::GetDisplayName(XVariant &out)
{
    out.SetText(u"--PID--");
}

} // namespace kvx
