#include "Corvalin/Named/DataTNamed.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <memory>

namespace kvx {

namespace {

/// The text a name record carries: `count` code units when positive, else up to the
/// terminator; a terminator inside the counted units ends it there too.
QString recordText(const char16_t *data, int count)
{
    if (!data)
        return {};
    qsizetype length = 0;
    if (count > 0) {
        while (length < count && data[length] != u'\0')
            ++length;
    } else {
        while (data[length] != u'\0')
            ++length;
    }
    return QString(reinterpret_cast<const QChar *>(data), length);
}

} // namespace

CDataTNamed::~CDataTNamed() = default;

bool CDataTNamed::GetValue(XVariant &out)
{
    out.SetText(m_name);
    return true;
}

void CDataTNamed::SetValue(const XVariant &value)
{
    const char16_t *text = value.GetKind() == xvText ? value.GetTextData() : nullptr;
    ExchAttr(nameTag, text, 0);
}

// The records of a named object: the name while there is one, and the key number when the
// project numbers the object's key.
struct CDataTNamedFields
{
    static void writeName(const CDataTNamed &named, int tag, XAction &action)
    {
        if (!named.m_name.isEmpty())
            action.OnField(tag, named.m_name.utf16(), static_cast<int>(named.m_name.size()));
    }
    static bool readName(CDataTNamed &named, int, const void *data, int count)
    {
        return named.changeName(static_cast<const char16_t *>(data), count) != 0;
    }
    static void writeKeyNumber(const CDataTNamed &named, int tag, XAction &action)
    {
        const std::int64_t key = const_cast<CDataTNamed &>(named).GetKey64();
        if (key != XObject::noKey &&
            static_cast<std::int32_t>(key >> 32) == CDataTNamed::projectKeyFamily) {
            const auto number = static_cast<std::int32_t>(key & 0xffffffff);
            action.OnField(tag, &number, 0);
        }
    }
    // A key number comes only from stored records; anywhere else it would let a caller re-key
    // an object behind the project's key index.
    static bool readKeyNumber(CDataTNamed &named, int, const void *data, int)
    {
        CDataHolder *factory = named.GetFactory();
        if (data && factory && factory->IsRecordingOff()) {
            std::int32_t number;
            std::memcpy(&number, data, sizeof number);
            named.SetKeyNumber(number);
        }
        return false;
    }
    static constexpr fieldtable::FieldRow<CDataTNamed> rows[] = {
        {CDataTNamed::nameTag, 0, nullptr, &writeName, &readName, fieldtable::EFieldValue::Text,
         CDataTNamed::nameChangedMask, "name"},
        {CDataTNamed::keyNumberTag, 0, nullptr, &writeKeyNumber, &readKeyNumber,
         fieldtable::EFieldValue::Scalar, 0, "key-number"},
    };
};

int CDataTNamed::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    fieldtable::ExchangeFieldRecord<CDataTNamed>(CDataTNamedFields::rows, *this, tag, data, count,
                                                 mask);
    return mask;
}

ERecordFault CDataTNamed::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CDataTNamed>(CDataTNamedFields::rows, tag, data, count);
}

int CDataTNamed::changeName(const char16_t *data, int count)
{
    QString text = recordText(data, count);
    if (text == m_name)
        return 0;
    if (auto *factory = GetDataFactory()) {
        factory->RecordChange(this, nameTag, m_name.utf16(), text.utf16(),
                              static_cast<int>(m_name.size()), static_cast<int>(text.size()));
    }
    m_name = std::move(text);
    return nameChangedMask;
}

bool CDataTNamed::HasName()
{
    return !m_name.isEmpty();
}

void CDataTNamed::GetDisplayName(XVariant &out)
{
    if (!GetValueWatched(out))
        out.SetText(QString());
}

void CDataTNamed::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDataTNamed>(CDataTNamedFields::rows, *this, action,
                                               fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

bool CDataTNamed::FindCachedObject(int classId, int id, XPtr<XObj> *out)
{
    XPtr<XObj> local;
    if (!out)
        out = std::addressof(local);
    out->Release();
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    if (!project || !project->FindChild(classId, id, out)) {
        out->Release();
        return false;
    }
    return !out->IsNull();
}

} // namespace kvx
