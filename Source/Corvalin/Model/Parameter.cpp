#include "Corvalin/Model/Parameter.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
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
    case xvBytes: {
        // An empty block has no data, yet it is a value of its own: without a side to play
        // back, redo would leave the block it replaced.
        static const unsigned char parameterNoBytes = 0;
        const unsigned char *bytes = value.GetBytes();
        record(tagBytes, bytes ? bytes : &parameterNoBytes,
               static_cast<int>(value.GetBytesLength()));
        break;
    }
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

// The records of a parameter: its id, then its value as one record whose tag follows the
// value's kind, written by the value row's codec; the other value tags are rows that are only
// read. A value record without data empties a text or byte block and leaves a number as it is.
// No record reports a change of its own: the value's changes are recorded by SetValue.
struct CParameterFields
{
    static void writeId(const CParameter &parameter, int tag, XAction &action)
    {
        action.OnField(tag, &parameter.m_parameterId, 0);
    }
    static bool readId(CParameter &parameter, int, const void *data, int)
    {
        if (data)
            std::memcpy(&parameter.m_parameterId, data, sizeof parameter.m_parameterId);
        return false;
    }
    static void writeValue(const CParameter &parameter, int, XAction &action)
    {
        const XVariant &value = parameter.m_value;
        switch (value.GetKind()) {
        case xvText:
            action.OnField(CParameter::tagText, value.GetTextData(),
                           static_cast<int>(value.GetTextLength()));
            break;
        case xvInt: {
            const std::int32_t number = value.GetInt();
            action.OnField(CParameter::tagInteger, &number, 0);
            break;
        }
        case xvAmount:
        case xvDate: {
            const double amount = value.GetDouble();
            action.OnField(CParameter::tagAmount, &amount, 0);
            break;
        }
        case xvBytes:
            action.OnField(CParameter::tagBytes, value.GetBytes(),
                           static_cast<int>(value.GetBytesLength()));
            break;
        default:
            break;
        }
    }
    static bool readInteger(CParameter &parameter, int, const void *data, int)
    {
        if (data) {
            std::int32_t number;
            std::memcpy(&number, data, sizeof number);
            parameter.m_value.SetInt(number);
        }
        return false;
    }
    static bool readAmount(CParameter &parameter, int, const void *data, int)
    {
        if (data) {
            double amount;
            std::memcpy(&amount, data, sizeof amount);
            parameter.m_value.SetAmount(amount); // a date keeps its kind
        }
        return false;
    }
    static bool readBytes(CParameter &parameter, int, const void *data, int count)
    {
        parameter.m_value.SetBytes(data && count > 0 ? static_cast<std::uint32_t>(count) : 0u,
                                   data);
        return false;
    }
    static bool readText(CParameter &parameter, int, const void *data, int count)
    {
        if (!data) {
            parameter.m_value.SetText(u"");
            return false;
        }
        const auto *text = static_cast<const char16_t *>(data);
        if (count > 0)
            parameter.m_value.SetText(text, static_cast<std::uint32_t>(count));
        else
            parameter.m_value.SetText(text);
        return false;
    }

    static constexpr fieldtable::FieldRow<CParameter> rows[] = {
        {CParameter::tagParameterId, 0, nullptr, &writeId, &readId, fieldtable::EFieldValue::Scalar,
         0, "parameter-id"},
        {CParameter::tagInteger, 0, nullptr, &writeValue, &readInteger,
         fieldtable::EFieldValue::Codec, 0, "integer"},
        {CParameter::tagAmount, 0, nullptr, nullptr, &readAmount, fieldtable::EFieldValue::Scalar,
         0, "amount"},
        {CParameter::tagBytes, 0, nullptr, nullptr, &readBytes, fieldtable::EFieldValue::Bytes, 0,
         "bytes"},
        {CParameter::tagText, 0, nullptr, nullptr, &readText, fieldtable::EFieldValue::Text, 0,
         "text"},
    };
};

int CParameter::ExchAttr(int tag, const void *data, int count)
{
    // A record without data reaches its row too: it stands for an empty text or byte block.
    if (const auto *row = fieldtable::FindFieldRow<CParameter>(CParameterFields::rows, tag))
        row->read(*this, tag, data, count);
    else
        CDataHolded::ExchAttr(tag, data, count);
    return 0;
}

ERecordFault CParameter::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CParameter>(CParameterFields::rows, tag, data, count);
}

void CParameter::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CParameter>(CParameterFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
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
