#include "Corvalin/BoxLayouts/L5Field.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5RecordRows.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <span>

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
constexpr L5ItemTags g_l5FieldTags = {tagFieldFirstLine,     tagFieldSecondLine,    tagFieldSize,
                                      tagFieldPictureRecord, tagFieldPictureNumber, tagFieldFlags};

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
    // The place names the layout the item's holders lead to, as Layout() would.
    const CL5Element::Place place = CL5Element::PlaceUnder(holder);
    XPtr<CItemField> made(new (place) CItemField(holder, id));
    if (made)
        made->TakeDefaults(false, place.layout);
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
    CItemField *field = Of(other ? other->AsDataUnknown() : nullptr);
    return field && EqualCommon(*field) && field->m_def.Get() == m_def.Get();
}

bool CItemField::CopyFrom(XObj *other)
{
    CItemField *field = Of(other ? other->AsDataUnknown() : nullptr);
    if (!field)
        return false;
    if (field != this) {
        CopyCommon(*field);
        m_def = field->m_def;
    }
    return true;
}

bool CItemField::GetFirstLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLSHorzLine, style);
}

bool CItemField::GetSecondLineStyle(CLineStyle &style)
{
    return AskLineStyle(xpLSVertLine, style);
}

bool CItemField::GetItemStyle(CLSItemStyle &style)
{
    return AskItemStyle(style);
}

void CItemField::GetText(XVariant &out)
{
    out.Clear();
    out.SetText(l5FieldName(m_def.Get()));
}

bool CItemField::GetOwnerRow(kvxls::ILSItemsRow **out)
{
    return HandOut(OwnerRow(), out);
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

// The records of a field item, in the order they are written: the field definition it shows
// (-1 for none), then what labels and fields share: the two line records, the weight in a
// proportional row, the size pair, the picture's source or number and the flags. The objects
// they name are listed as they always were: the shared records first, then the definition.
struct CItemFieldFields
{
    using Shared = CL5ItemRows<CItemField>;
    using Row = fieldtable::FieldRow<CItemField>;

    static void writeDef(const CItemField &item, int tag, XAction &action)
    {
        const std::int32_t def = item.DefId();
        action.OnField(tag, &def, 0);
    }
    static bool readDef(CItemField &item, int, const void *data, int)
    {
        std::int32_t id = 0;
        std::memcpy(&id, data, sizeof id);
        XPtr<XObj> found;
        CDataHolder *factory = item.GetFactory();
        if (factory && id >= 0)
            factory->FindChild(ciFieldDef, id, &found);
        if (found && !found->AsFieldDef())
            found.Release();
        XPtr<XObj> old = item.m_def;
        item.m_def = found;
        if (CBoxLayout *layout = item.Layout(); layout && (old || found))
            layout->ListFieldDef(old.Get(), found.Get());
        return true;
    }
    static constexpr Row defRow()
    {
        Row row{tagFieldDef,        0,        nullptr,
                &writeDef,          &readDef, fieldtable::EFieldValue::ObjectId,
                l5rows::changeMask, "field"};
        row.names = [](const CItemField &item) -> XObj * { return item.m_def.Get(); };
        return row;
    }

    static const Row rows[];
};

// Defined in the class's scope, which may name the item's members.
const CItemFieldFields::Row CItemFieldFields::rows[] = {
    defRow(),
    Shared::firstLine(tagFieldFirstLine),
    Shared::secondLine(tagFieldSecondLine),
    Shared::weight(),
    Shared::size(tagFieldSize),
    Shared::pictureRecord(tagFieldPictureRecord),
    Shared::pictureNumber(tagFieldPictureNumber),
    Shared::flags(tagFieldFlags),
};

void CItemField::WriteHeader(XAction &action)
{
    const std::span<const CItemFieldFields::Row> rows(CItemFieldFields::rows);
    fieldtable::ListFieldReferences<CItemField>(rows.subspan(1), *this, action);
    fieldtable::ListFieldReferences<CItemField>(rows.first(1), *this, action);
}

void CItemField::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CItemField>(CItemFieldFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
}

int CItemField::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CItemField>(CItemFieldFields::rows, *this, tag, data, count,
                                                    mask))
        return mask;
    return CL5Item::ExchAttr(tag, data, count);
}

ERecordFault CItemField::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CItemField>(CItemFieldFields::rows, tag))
        return fieldtable::CheckFieldRecord<CItemField>(CItemFieldFields::rows, tag, data, count);
    return CL5Item::CheckField(tag, data, count);
}

void CItemField::Finalize()
{
    ReleaseCommon();
    m_def.Release();
    CL5Item::Finalize();
}

} // namespace kvx
