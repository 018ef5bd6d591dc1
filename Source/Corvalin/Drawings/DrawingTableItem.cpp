#include "Corvalin/Drawings/DrawingTableItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLocale.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/TableCellText.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <cstring>
#include <iterator>

namespace kvx {

namespace table_cell {

struct CellFormatSlot
{
    int tag;
    int classId;
};

constexpr CellFormatSlot cellFormatSlots[CDrawingTableItem::fmCount] = {
    {CDrawingTableItem::tagFont, fciLogFont},
    {CDrawingTableItem::tagTextFormat, fciTextFmt},
    {CDrawingTableItem::tagTextShadow, fciShadow},
    {CDrawingTableItem::tagBackground, fciBckFmt},
};

int cellSlotOf(int tag)
{
    for (int slot = 0; slot < CDrawingTableItem::fmCount; ++slot) {
        if (cellFormatSlots[slot].tag == tag)
            return slot;
    }
    return -1;
}

constexpr int cellTextKinds[] = {xpDrawingTableItemStyle, xpTextStyle, xpTextShadow};
constexpr int cellFieldKinds[] = {xpDrawingTableItemStyle, xpTextStyle, xpTextShadow, 12};

} // namespace table_cell

using namespace table_cell;

CDrawingTableItem::CDrawingTableItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
    , m_cellId(id)
{}

CDrawingTableItem::~CDrawingTableItem() = default;

XPtr<CDrawingTableItem> CDrawingTableItem::Make(CDataUnknown *table, int cellId)
{
    XPtr<CDrawingTableItem> made;
    made.Assign(new CDrawingTableItem(table, cellId));
    return made;
}

CDataFactory *CDrawingTableItem::recorder()
{
    return model_services::FactoryOf(this);
}

bool CDrawingTableItem::replaying()
{
    return model_services::IsReplayingHistory(this);
}

void CDrawingTableItem::notifyDrawing()
{
    drawing_formats::NotifyOwningDrawing(this);
}

void CDrawingTableItem::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--DrawingTableItem--"));
}

// ---- records -------------------------------------------------------------------------------

int CDrawingTableItem::applyFormat(int tag, std::int32_t id)
{
    const int slot = cellSlotOf(tag);
    if (slot < 0)
        return 0; // no look of a cell has that tag
    drawing_formats::ReplaceReference(
        this, tag, m_formats[static_cast<std::size_t>(slot)],
        drawing_formats::ProjectObject(this, cellFormatSlots[slot].classId, id));
    return 0;
}

int CDrawingTableItem::applyType(std::int32_t type)
{
    if (type == m_type)
        return 0;
    // Another type of content starts empty; undo brings the old content back.
    const std::int32_t noField = -1;
    SetFieldValue(tagFieldDef, &noField, 0);
    SetFieldValue(tagText, u"", 0);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagType, &m_type, &type, 0, 0);
    m_type = type;
    notifyDrawing();
    return 0;
}

int CDrawingTableItem::applyText(const char16_t *data, int count)
{
    const QString text = annot::RecordText(data, count);
    if (text == m_text)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagText, drawingUtf16(m_text), drawingUtf16(text),
                              static_cast<int>(m_text.size()), static_cast<int>(text.size()));
    m_text = text;
    notifyDrawing();
    return 0;
}

int CDrawingTableItem::applyFieldDef(std::int32_t id)
{
    drawing_formats::ReplaceReference(this, tagFieldDef, m_fieldDef,
                                      drawing_formats::ProjectObject(this, ciFieldDef, id));
    return 0;
}

// The records of a cell, in the order they are written: the references of its four looks, -1
// for none, in the order of their slots, the type of its content, its text and the field it
// shows (-1 for none). A record without data changes nothing; each apply step records its
// change for undo and tells the drawing. A copy repoints every look and the field.
struct CDrawingTableItemFields
{
    using Cell = CDrawingTableItem;
    using Row = fieldtable::FieldRow<Cell>;
    using V = fieldtable::EFieldValue;

    static std::int32_t valueOf(const void *data)
    {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    static void writeReference(CDataUnknown *object, int tag, XAction &action)
    {
        const std::int32_t id = object ? object->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static XObj *named(CDataUnknown *object)
    {
        return object ? static_cast<XDataUnknown *>(object) : nullptr;
    }

    template <int Slot> static void writeFormat(const Cell &cell, int tag, XAction &action)
    {
        writeReference(cell.m_formats[Slot].Get(), tag, action);
    }
    static bool readFormat(Cell &cell, int tag, const void *data, int)
    {
        if (data)
            cell.applyFormat(tag, valueOf(data));
        return false;
    }
    template <int Slot> static XObj *namedFormat(const Cell &cell)
    {
        return named(cell.m_formats[Slot].Get());
    }
    template <int Slot> static void remapFormat(Cell &cell, XRecache &mapper)
    {
        RemapReference(mapper, cell.m_formats[Slot]);
    }
    template <int Slot> static constexpr Row format(const char *xmlName)
    {
        return {cellFormatSlots[Slot].tag, 0, nullptr, &writeFormat<Slot>, &readFormat,
                V::ObjectId, 0, xmlName, &namedFormat<Slot>, &remapFormat<Slot>};
    }

    static void writeType(const Cell &cell, int tag, XAction &action)
    {
        action.OnField(tag, &cell.m_type, 0);
    }
    static bool readType(Cell &cell, int, const void *data, int)
    {
        if (data)
            cell.applyType(valueOf(data));
        return false;
    }
    static void writeText(const Cell &cell, int tag, XAction &action)
    {
        action.OnField(tag, drawingUtf16(cell.m_text), static_cast<int>(cell.m_text.size()));
    }
    static bool readText(Cell &cell, int, const void *data, int count)
    {
        cell.applyText(static_cast<const char16_t *>(data), count);
        return false;
    }
    static void writeFieldDef(const Cell &cell, int tag, XAction &action)
    {
        writeReference(cell.m_fieldDef.Get(), tag, action);
    }
    static bool readFieldDef(Cell &cell, int, const void *data, int)
    {
        if (data)
            cell.applyFieldDef(valueOf(data));
        return false;
    }
    static XObj *namedFieldDef(const Cell &cell) { return named(cell.m_fieldDef.Get()); }
    static void remapFieldDef(Cell &cell, XRecache &mapper)
    {
        RemapReference(mapper, cell.m_fieldDef);
    }

    static const Row rows[];
};

const CDrawingTableItemFields::Row CDrawingTableItemFields::rows[] = {
    format<CDrawingTableItem::fmFont>("font"),
    format<CDrawingTableItem::fmTextFormat>("text-format"),
    format<CDrawingTableItem::fmTextShadow>("text-shadow"),
    format<CDrawingTableItem::fmBackground>("background"),
    {CDrawingTableItem::tagType, 0, nullptr, &writeType, &readType, V::Scalar, 0, "type"},
    {CDrawingTableItem::tagText, 0, nullptr, &writeText, &readText, V::Text, 0, "text"},
    {CDrawingTableItem::tagFieldDef, 0, nullptr, &writeFieldDef, &readFieldDef, V::ObjectId, 0,
     "field", &namedFieldDef, &remapFieldDef},
};

int CDrawingTableItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CDrawingTableItem>(CDrawingTableItemFields::rows, *this,
                                                           tag, data, count, mask))
        return 0;
    mask = CDataHolded::ExchAttr(tag, data, count);
    if (CDataFactory *factory = recorder(); factory && mask)
        factory->RecordObjectChange(this, mask);
    return 0;
}

ERecordFault CDrawingTableItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CDrawingTableItem>(CDrawingTableItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CDrawingTableItem>(CDrawingTableItemFields::rows, tag,
                                                               data, count);
    return CDataHolded::CheckField(tag, data, count);
}

void CDrawingTableItem::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CDrawingTableItem>(CDrawingTableItemFields::rows, *this,
                                                       action);
    CDataHolded::WriteHeader(action);
}

void CDrawingTableItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDrawingTableItem>(CDrawingTableItemFields::rows, *this, action,
                                                     fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

// ---- lifecycle -----------------------------------------------------------------------------

static_assert(std::tuple_size_v<CDrawingTable::CellLooks> == CDrawingTableItem::fmCount);

CDrawingTableItem::Looks CDrawingTableItem::NewCellLooks(CDataUnknown *table)
{
    struct CellDefault
    {
        EXProperty kind;
        EFormat slot;
        std::int32_t members;
    };
    const CellDefault sources[] = {
        {xpTextStyle, fmFont, CLogFont::Covered},
        {xpTextStyle, fmTextFormat, CTextFmt::Covered},
        {xpTextShadow, fmTextShadow, 0x3F},
        {xpBoxStyle, fmBackground, CBoxStyle::mBackground},
    };
    Looks looks;
    for (const CellDefault &source : sources)
        looks[source.slot] =
            drawing_formats::DefaultFormat(table, drawing_formats::freeTextDefaults, source.kind,
                                           source.members, cellFormatSlots[source.slot].classId);
    return looks;
}

void CDrawingTableItem::takeDefaults()
{
    // The cells a table makes in one go share the looks it found once for all of them.
    auto *table = ExactCast<CDrawingTable>(GetHolder());
    if (const Looks *shared = table ? table->LooksOfNewCells() : nullptr)
        m_formats = *shared;
    else
        m_formats = NewCellLooks(GetHolder() ? GetHolder() : this);
}

bool CDrawingTableItem::Attach()
{
    if (!replaying()) {
        takeDefaults();
        m_type = 0;
    }
    return CDataHolded::Attach();
}

void CDrawingTableItem::Detach()
{
    if (!replaying()) {
        const std::int32_t text = 0;
        SetFieldValue(tagType, &text, 0);
    }
    CDataHolded::Detach();
}

// ---- properties ----------------------------------------------------------------------------

int CDrawingTableItem::GetPropIds(const int **ids)
{
    auto answer = [ids](const auto &list) {
        if (ids)
            *ids = list;
        return static_cast<int>(std::size(list));
    };
    if (m_type == 0 || m_type == 2)
        return answer(cellTextKinds);
    if (m_type == 1)
        return answer(cellFieldKinds);
    if (ids)
        *ids = nullptr;
    return 0;
}

bool CDrawingTableItem::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    property->SetApplicableMembers(0);
    switch (property->GetPropId()) {
    case xpTextStyle:
        return drawing_formats::FillKindFrom(
            property, CTextStyle::AllMembers, 0,
            {m_formats[fmTextFormat].Get(), m_formats[fmFont].Get()});
    case xpTextShadow:
        return drawing_formats::FillKindFrom(property, CShadowStyle::AllMembers, 0,
                                             {m_formats[fmTextShadow].Get()});
    case xpDrawingTableItemStyle: {
        auto *style = ExactCast<CDrawingTableItemStyle>(property);
        if (!style)
            break;
        const std::int32_t requested =
            drawing_formats::RequestedMembers(property, CDrawingTableItemStyle::AllMembers);
        if (requested & CDrawingTableItemStyle::mItemBackground) {
            XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
            drawing_formats::FillFromFormat(m_formats[fmBackground].Get(), &box);
            style->m_itemBackground = box.m_background;
        }
        if (requested & CDrawingTableItemStyle::mItemValue)
            style->m_itemValue = m_type;
        if (requested & CDrawingTableItemStyle::mItemContent)
            style->m_itemContent.SetText(m_text);
        if (requested & CDrawingTableItemStyle::mItemReference)
            style->m_itemReference =
                XPtr<XObj>(m_fieldDef ? static_cast<XDataUnknown *>(m_fieldDef.Get()) : nullptr);
        property->SetMembers(requested);
        return true;
    }
    default:
        break;
    }
    property->SetMembers(0);
    return false;
}

void CDrawingTableItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    switch (property->GetPropId()) {
    case xpTextStyle:
        ApplyFormatProp(property, m_formats[fmFont].Get(), tagFont, fciLogFont, CLogFont::Covered);
        ApplyFormatProp(property, m_formats[fmTextFormat].Get(), tagTextFormat, fciTextFmt,
                        CTextFmt::Covered);
        return;
    case xpTextShadow:
        ApplyFormatProp(property, m_formats[fmTextShadow].Get(), tagTextShadow, fciShadow,
                        CShadowStyle::AllMembers);
        return;
    case xpDrawingTableItemStyle: {
        auto *style = ExactCast<CDrawingTableItemStyle>(property);
        if (!style)
            return;
        const std::int32_t members = property->GetMembers();
        if (members & CDrawingTableItemStyle::mItemBackground) {
            XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
            box.m_background = style->m_itemBackground;
            ApplyFormatProp(&box, m_formats[fmBackground].Get(), tagBackground, fciBckFmt,
                            CBoxStyle::mBackground);
        }
        if (members & CDrawingTableItemStyle::mItemValue)
            SetFieldValue(tagType, &style->m_itemValue, 0);
        if (members & CDrawingTableItemStyle::mItemContent) {
            const QString text = style->m_itemContent.GetKind() == xvText
                                     ? style->m_itemContent.GetText()
                                     : QString();
            SetFieldValue(tagText, drawingUtf16(text), static_cast<int>(text.size()));
        }
        if (members & CDrawingTableItemStyle::mItemReference) {
            XObj *fieldDef = style->m_itemReference.Get();
            CDataUnknown *data = fieldDef ? fieldDef->AsDataUnknown() : nullptr;
            const std::int32_t id = data ? data->GetId() : -1;
            SetFieldValue(tagFieldDef, &id, 0);
        }
        return;
    }
    default:
        return;
    }
}

void CDrawingTableItem::GetText(XVariant &out, bool resolve)
{
    XProject *project = GetProject();
    if (!resolve || m_type != 0 || !project) {
        out.SetText(m_text);
        return;
    }
    const XLocaleInfo &locale = drawing_locale::LocaleOf(this);
    out.SetText(table_cell_text::ResolveConstants(
        m_text, [project, &locale](const QString &name, QString &value) {
            XVariant constant;
            if (!project->FindConstant(name, constant, nullptr))
                return false;
            value = drawing_locale::ConstantText(constant, locale);
            return true;
        }));
}

bool CDrawingTableItem::GetStyle(CDrawingTableItemStyle &style)
{
    return annot::FillTypedStyle<CDrawingTableItemStyleProp>(*this, style);
}

bool CDrawingTableItem::GetShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CTextShadowProp>(*this, style);
}

bool CDrawingTableItem::GetTextStyle(CTextStyle &style)
{
    return annot::FillTypedStyle<CTextStyleProp>(*this, style);
}

void CDrawingTableItem::RemapRefs(XRecache &mapper)
{
    // Every look and the field: a copy into another project brings each and pairs it with the
    // target's own, and a reference the mapper does not repoint would stay in the source.
    fieldtable::RemapFieldReferences<CDrawingTableItem>(CDrawingTableItemFields::rows, *this,
                                                        mapper);
}

} // namespace kvx
