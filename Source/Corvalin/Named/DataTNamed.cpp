#include "Corvalin/Named/DataTNamed.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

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

int CDataTNamed::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case nameTag:
        return changeName(static_cast<const char16_t *>(data), count);
    case keyNumberTag:
        // A key number comes only from stored records; anywhere else it would let a caller
        // re-key an object behind the project's key index.
        if (data && GetFactory() && GetFactory()->IsRecordingOff())
            SetKeyNumber(*static_cast<const std::int32_t *>(data));
        return 0;
    default:
        return 0;
    }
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
    if (!m_name.isEmpty())
        action.OnField(nameTag, m_name.utf16(), static_cast<int>(m_name.size()));
    const std::int64_t key = GetKey64();
    if (key != XObject::noKey && static_cast<std::int32_t>(key >> 32) == projectKeyFamily) {
        const auto number = static_cast<std::int32_t>(key & 0xffffffff);
        action.OnField(keyNumberTag, &number, 0);
    }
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
