#include "Corvalin/BoxLayouts/L5Field.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

using namespace l5records;

class CItemField::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciItemField, sizeof(CItemField), "CItemField")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CItemField> made = CItemField::Make(holder, id);
        return Deliver(made.Get(), out);
    }
};

namespace {

CItemField::Creator g_l5FieldCreator;
const int g_l5FieldKinds[] = {xpLSItemStyle, xpLSHorzLine, xpLSVertLine};
constexpr L5ItemTags g_l5FieldTags = {tagFieldFirstLine,     tagFieldSecondLine,
                                      tagFieldSize,          tagFieldPictureRecord,
                                      tagFieldPictureNumber, tagFieldFlags};

// The name of a field definition as its display name gives it.
QString l5FieldName(XObj *def)
{
    auto *object = def ? dynamic_cast<XObject *>(def) : nullptr;
    if (!object)
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

} // namespace

CItemField::CItemField(CDataUnknown *holder, int id)
    : CL5Item(holder, id)
{}

CItemField::~CItemField() = default;

const L5ItemTags &CItemField::Tags() const
{
    return g_l5FieldTags;
}

XPtr<CItemField> CItemField::Make(CDataUnknown *holder, int id)
{
    XPtr<CItemField> made(new CItemField(holder, id));
    if (made)
        made->TakeDefaults(false);
    return made;
}

int CItemField::GetClassId()
{
    return ciItemField;
}

int CItemField::DefId() const
{
    CDataUnknown *data = m_def ? m_def->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

bool CItemField::IsEqual(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *field = data && data->GetClassId() == ciItemField ? static_cast<CItemField *>(data)
                                                            : nullptr;
    return field && EqualCommon(*field) && field->m_def.Get() == m_def.Get();
}

bool CItemField::CopyFrom(XObj *other)
{
    CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
    auto *field = data && data->GetClassId() == ciItemField ? static_cast<CItemField *>(data)
                                                            : nullptr;
    if (!field)
        return false;
    if (field != this) {
        CopyCommon(*field);
        m_def = field->m_def;
    }
    return true;
}

namespace {

template <class Style, class Prop> bool l5FieldGet(CItemField &field, Style &style)
{
    XPropAuto<Prop> property(style.m_members);
    if (!field.GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

} // namespace

bool CItemField::GetFirstLineStyle(CLineStyle &style)
{
    return l5FieldGet<CLineStyle, CLSHorzLineProp>(*this, style);
}

bool CItemField::GetSecondLineStyle(CLineStyle &style)
{
    return l5FieldGet<CLineStyle, CLSVertLineProp>(*this, style);
}

bool CItemField::GetItemStyle(CLSItemStyle &style)
{
    return l5FieldGet<CLSItemStyle, CLSItemStyleProp>(*this, style);
}

void CItemField::GetText(XVariant &out)
{
    out.Clear();
    out.SetText(l5FieldName(m_def.Get()));
}

bool CItemField::GetOwnerRow(kvxls::ILSItemsRow **out)
{
    CItemsRow *row = OwnerRow();
    if (out) {
        if (*out)
            (*out)->Release();
        *out = row;
        if (row)
            row->AddRef();
    }
    return row != nullptr;
}

int CItemField::GetFieldDef(XChFieldDef **out)
{
    XChFieldDef *def = m_def ? m_def->AsFieldDef() : nullptr;
    if (out) {
        if (*out)
            (*out)->Release();
        *out = def;
        if (def)
            def->AddRef();
    }
    return def ? DefId() : -1;
}

bool CItemField::GetCaption(XVariant &out)
{
    const QString name = l5FieldName(m_def.Get());
    if (!m_def || !(m_flags & captionFlag) || name.isEmpty()) {
        out.Clear();
        return false;
    }
    out.SetText(name + QStringLiteral(": "));
    return true;
}

bool CItemField::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    bool answered = false;
    if (OwnerRow()) {
        switch (property->GetPropId()) {
        case xpLSItemStyle:
            if (auto *item = dynamic_cast<CLSItemStyle *>(property)) {
                ReadItemStyle(*item, false);
                property->SetApplicableMembers(0xFF);
                answered = true;
            }
            break;
        case xpLSHorzLine:
        case xpLSVertLine:
            answered = ReadLineProp(*property);
            break;
        default:
            break;
        }
    }
    if (!answered)
        property->SetMembers(0);
    return answered;
}

void CItemField::SetProp(XProperty *property)
{
    if (!property || !IsChangeable())
        return;
    switch (property->GetPropId()) {
    case xpLSItemStyle:
        if (auto *item = dynamic_cast<CLSItemStyle *>(property))
            ApplyItemStyle(*item, false);
        return;
    case xpLSHorzLine:
        ApplyLineProp(*property, tagFieldFirstLine);
        return;
    case xpLSVertLine:
        ApplyLineProp(*property, tagFieldSecondLine);
        return;
    default:
        return;
    }
}

bool CItemField::GetValue(XVariant &out)
{
    out.SetObject(m_def.Get());
    return true;
}

void CItemField::SetValue(const XVariant &value)
{
    if (!IsChangeable() || value.GetKind() != xvObject)
        return;
    XObj *def = value.GetObject();
    CDataUnknown *data = def ? def->AsDataUnknown() : nullptr;
    const std::int32_t id = data && def->AsFieldDef() ? data->GetId() : -1;
    SetFieldValue(tagFieldDef, &id, 0);
}

int CItemField::GetPropIds(const int **ids)
{
    *ids = g_l5FieldKinds;
    return 3;
}

void CItemField::WriteHeader(XAction &action)
{
    WriteCommonHeader(action);
    if (m_def)
        action.OnReference(m_def.Get());
}

void CItemField::WriteOwnFields(XAction &action)
{
    const std::int32_t def = DefId();
    action.OnField(tagFieldDef, &def, 0);
    WriteLines(action);
    WriteWeight(action);
    WriteSizePictureFlags(action);
}

int CItemField::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    if (tag == tagFieldDef) {
        std::int32_t id = 0;
        std::memcpy(&id, data, sizeof id);
        XPtr<XObj> found;
        CDataHolder *factory = GetFactory();
        if (factory && id >= 0)
            factory->FindChild(ciFieldDef, id, &found);
        if (found && !found->AsFieldDef())
            found.Release();
        XPtr<XObj> old = m_def;
        m_def = found;
        if (CBoxLayout *layout = Layout(); layout && (old || found))
            layout->ListFieldDef(old.Get(), found.Get());
        return 4;
    }
    if (ReadCommon(tag, data, count))
        return 4;
    return CL5Item::ExchAttr(tag, data, count);
}

void CItemField::Finalize()
{
    ReleaseCommon();
    m_def.Release();
    CL5Item::Finalize();
}

} // namespace kvx
