#include "Corvalin/Drawings/DrawingTableItem.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingLocale.h"
#include "Corvalin/Drawings/TableCellText.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"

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

int CDrawingTableItem::ExchAttr(int tag, const void *data, int count)
{
    std::int32_t value = 0;
    const bool numeric = cellSlotOf(tag) >= 0 || tag == tagType || tag == tagFieldDef;
    if (numeric) {
        if (!data)
            return 0;
        std::memcpy(&value, data, sizeof value);
    }
    if (cellSlotOf(tag) >= 0)
        return applyFormat(tag, value);
    switch (tag) {
    case tagType:
        return applyType(value);
    case tagText:
        return applyText(static_cast<const char16_t *>(data), count);
    case tagFieldDef:
        return applyFieldDef(value);
    default: {
        const int mask = CDataHolded::ExchAttr(tag, data, count);
        if (CDataFactory *factory = recorder(); factory && mask)
            factory->RecordObjectChange(this, mask);
        return 0;
    }
    }
}

void CDrawingTableItem::WriteHeader(XAction &action)
{
    for (const XPtr<CDataUnknown> &format : m_formats) {
        if (format)
            action.OnReference(static_cast<XDataUnknown *>(format.Get()));
    }
    if (m_fieldDef)
        action.OnReference(static_cast<XDataUnknown *>(m_fieldDef.Get()));
    CDataHolded::WriteHeader(action);
}

void CDrawingTableItem::WriteOwnFields(XAction &action)
{
    for (int slot = 0; slot < fmCount; ++slot) {
        CDataUnknown *format = m_formats[static_cast<std::size_t>(slot)].Get();
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(cellFormatSlots[slot].tag, &id, 0);
    }
    action.OnField(tagType, &m_type, 0);
    action.OnField(tagText, drawingUtf16(m_text), static_cast<int>(m_text.size()));
    const std::int32_t fieldDef = m_fieldDef ? m_fieldDef->GetId() : -1;
    action.OnField(tagFieldDef, &fieldDef, 0);
    CDataHolded::WriteOwnFields(action);
}

// ---- lifecycle -----------------------------------------------------------------------------

void CDrawingTableItem::takeDefaults()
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
    for (const CellDefault &source : sources)
        m_formats[source.slot] =
            drawing_formats::DefaultFormat(this, drawing_formats::freeTextDefaults, source.kind,
                                           source.members, cellFormatSlots[source.slot].classId);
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
    RemapReference(mapper, m_formats[fmFont]);
    RemapReference(mapper, m_formats[fmTextFormat]);
}

} // namespace kvx
