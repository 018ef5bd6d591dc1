// The looks of a version 6 layout item: the property kinds it answers and applies through the
// shared format records it refers to, its borders, and the copy of looks between items.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

using namespace l6records;

namespace {

QString l6LooksCaption(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data)
        return {};
    XVariant name;
    data->GetDisplayName(name);
    return name.GetText();
}

// A profile or criteria of `project` standing for `given`: `given` itself when it is the
// project's own, else the project's one of the same caption; none when there is no such.
XPtr<XObj> l6LooksCounterpart(CDataUnknown &item, XObj *given, bool profile)
{
    CDataUnknown *data = given ? given->AsDataUnknown() : nullptr;
    if (!data)
        return {};
    if (data->GetFactory() == item.GetFactory())
        return XPtr<XObj>(given);
    XChProject *project = model_services::ChartProjectOf(static_cast<CDataUnknown *>(&item));
    if (!project)
        return {};
    XPtr<XIterator> list;
    if (profile)
        project->GetProfiles(&list);
    else
        project->GetCriterias(&list);
    if (!list)
        return {};
    const QString caption = l6LooksCaption(given);
    list->xiRestart();
    for (XPtr<XObj> entry; list->Next(entry);) {
        CDataUnknown *candidate = entry ? entry->AsDataUnknown() : nullptr;
        if (candidate && !candidate->IsDeleted() && l6LooksCaption(entry.Get()) == caption)
            return entry;
    }
    return {};
}

} // namespace

bool CL6Item::GetStyle(XProperty *style)
{
    if (!style)
        return false;
    switch (style->GetPropId()) {
    case xpL6ItemStyle:
    case xpTextStyle:
    case xpTextShadow:
        return GetProp(style, false);
    default:
        break;
    }
    // A shadow style of another kind is read as the text shadow.
    if (l6records::StyleOf<CShadowStyle>(style)) {
        XPtr<XProperty> shadow = NewProperty(xpTextShadow);
        if (!shadow)
            return false;
        shadow->SetMembers(style->GetMembers());
        if (!GetProp(shadow.Get(), false))
            return false;
        style->CompleteFrom(*shadow, shadow->GetMembers());
        return true;
    }
    return false;
}

bool CL6Item::SetStyle(XProperty *style)
{
    if (!style)
        return false;
    switch (style->GetPropId()) {
    case xpL6ItemStyle:
    case xpTextStyle:
    case xpTextShadow:
        SetProp(style);
        return true;
    default:
        break;
    }
    if (l6records::StyleOf<CShadowStyle>(style)) {
        XPtr<XProperty> shadow = NewProperty(xpTextShadow);
        if (!shadow)
            return false;
        shadow->CompleteFrom(*style, style->GetMembers());
        SetProp(shadow.Get());
        return true;
    }
    return false;
}

bool CL6Item::readProperty(XProperty *property)
{
    const EXProperty id = property->GetPropId();
    const std::int32_t asked =
        property->GetMembers() ? property->GetMembers() : property->GetAllMembers();
    if (!isFieldItem() || (id != xpTextStyle && id != xpTextShadow)) {
        // Falls through to the records below.
    } else {
        // A field item shows its field's own text: the design's look stands for it here.
        XPtr<XProperty> defaults = NewProperty(id);
        if (!defaults)
            return false;
        l6services::FillDefaults(this, *defaults);
        property->SetMembers(0);
        property->CompleteFrom(*defaults, asked & defaults->GetMembers());
        return true;
    }
    property->SetMembers(0);
    bool answered = false;
    for (int slot = 0; slot < slotCount; ++slot) {
        const ItemSlot &row = itemSlots[slot];
        if (row.property != id || (row.freeItemsOnly && isFieldItem()))
            continue;
        if (id == xpBoxStyle && slot != slotFill && slot != slotBorderLeft)
            continue;
        CDataUnknown *record = records()[static_cast<std::size_t>(slot)].Get();
        std::int32_t members = row.members;
        if (id == xpBoxStyle && slot == slotBorderLeft) {
            // Property 0 is the project's default border with the item's own fill.
            CL6Root *root = RootOf(GetHolder());
            record = root ? root->ItemDefaults()[slotBorderLeft].Get() : record;
            members = CBoxStyle::AllMembers & ~CBoxStyle::mBackground;
        }
        answered = true;
        if (!record)
            continue;
        XPtr<XProperty> part = NewProperty(id);
        if (!part)
            continue;
        part->SetMembers(members);
        XVariant value;
        value.SetObject(part.Get());
        if (record->GetValue(value))
            property->CompleteFrom(*part, members & asked & part->GetMembers());
    }
    return answered;
}

void CL6Item::applyItemStyle(XProperty *property)
{
    const CL6ItemStyle *style = l6records::StyleOf<CL6ItemStyle>(property);
    if (!style)
        return;
    const std::int32_t given = style->m_members;
    std::uint32_t flags = m_flags;
    const auto setFlag = [&flags](std::uint32_t bit, bool on) {
        flags = on ? flags | bit : flags & ~bit;
    };
    if (given & CL6ItemStyle::mOption1)
        setFlag(flagCaption, style->Option1() && isFieldItem());
    if (given & CL6ItemStyle::mOption2)
        setFlag(flagPicture, style->Option2());
    if (given & CL6ItemStyle::mOption3)
        setFlag(flagNewItem, style->Option3());
    if (given & CL6ItemStyle::mOption4)
        setFlag(flagTruncate, style->Option4());
    if (given & CL6ItemStyle::mOption5)
        setFlag(flagNoOwnBorders, !style->Option5());
    if (flags != m_flags) {
        const std::int32_t word = static_cast<std::int32_t>(flags);
        SetFieldValue(tagFlags, &word, 0);
    }
    if (given & CL6ItemStyle::mPicture) {
        CDataHolder *factory = GetFactory();
        CDataCacher *cache = factory ? factory->GetCache() : nullptr;
        CDataUnknown *source = style->m_picture ? style->m_picture->AsDataUnknown() : nullptr;
        XPtr<CDataUnknown> own;
        // Another project's picture source has no meaning here: this project's equal one.
        if (source && source->GetFactory() != factory) {
            XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
            XVariant value;
            value.SetObject(&image);
            if (source->GetValue(value))
                CachedIdOf(&image, fciPictureUrl, &own);
        } else {
            own = XPtr<CDataUnknown>(source);
        }
        if (!own && cache)
            own = XPtr<CDataUnknown>(cache->Find(fciPictureUrl, 0));
        const std::int32_t id = own ? own->GetId() : -1;
        SetFieldValue(itemSlots[slotPictureSource].tag, &id, 0);
    }
    if (given & CL6ItemStyle::mHotSpot)
        m_profile = l6LooksCounterpart(*this, style->m_hotSpot.Get(), true);
    if (given & CL6ItemStyle::mCriteria)
        m_criteria = l6LooksCounterpart(*this, style->m_criteria.Get(), false);
}

bool CL6Item::applyProperty(XProperty *property)
{
    const EXProperty id = property->GetPropId();
    if (id == xpL6ItemStyle) {
        applyItemStyle(property);
        return true;
    }
    bool known = false;
    for (int slot = 0; slot < slotCount; ++slot) {
        const ItemSlot &row = itemSlots[slot];
        if (row.property != id)
            continue;
        known = true;
        if (row.freeItemsOnly && isFieldItem())
            continue;
        // Property 0 sets the fill only; borders go through SetBorder.
        if (id == xpBoxStyle && slot != slotFill)
            continue;
        ApplyFormatProp(property, records()[static_cast<std::size_t>(slot)].Get(), row.tag,
                        row.classId, static_cast<std::uint32_t>(row.members));
    }
    return known;
}

bool CL6Item::GetProp(XProperty *property, bool)
{
    if (!property)
        return false;
    if (property->GetPropId() != xpL6ItemStyle)
        return readProperty(property);
    CL6ItemStyle *style = l6records::StyleOf<CL6ItemStyle>(property);
    if (!style)
        return false;
    const std::int32_t asked = style->m_members ? style->m_members : CL6ItemStyle::AllMembers;
    style->m_members = asked;
    style->m_options =
        m_flags & (flagCaption | flagPicture | flagNewItem | flagTruncate | flagNoOwnBorders);
    if (asked & CL6ItemStyle::mPicture) {
        XObj *source = records()[slotPictureSource].Get();
        style->m_picture = XPtr<kvxpu::IPUPicture>(source);
    }
    if (asked & CL6ItemStyle::mHotSpot)
        style->m_hotSpot = m_profile;
    if (asked & CL6ItemStyle::mCriteria)
        style->m_criteria = m_criteria;
    return true;
}

void CL6Item::SetProp(XProperty *property)
{
    if (property && IsEditable())
        applyProperty(property);
}

namespace {

template <class Style, EXProperty Id> bool l6ItemRead(CL6Item &item, Style &out)
{
    XPtr<XProperty> property = CL6Item::NewProperty(Id);
    auto *style = l6records::StyleOf<Style>(property.Get());
    if (!style)
        return false;
    style->m_members = out.m_members;
    if (!item.GetProp(property.Get(), false))
        return false;
    out = *style;
    return true;
}

template <class Style, EXProperty Id> bool l6ItemWrite(CL6Item &item, const Style &in)
{
    if (!item.IsEditable())
        return false;
    XPtr<XProperty> property = CL6Item::NewProperty(Id);
    auto *style = l6records::StyleOf<Style>(property.Get());
    if (!style)
        return false;
    *style = in;
    item.SetProp(property.Get());
    return true;
}

} // namespace

bool CL6Item::GetImageShadow(CShadowStyle &style)
{
    return l6ItemRead<CShadowStyle, xpPictureShadow>(*this, style);
}
bool CL6Item::SetImageShadow(const CShadowStyle &style)
{
    return l6ItemWrite<CShadowStyle, xpPictureShadow>(*this, style);
}
bool CL6Item::GetImageStyle(CZtImageStyle &style)
{
    return l6ItemRead<CZtImageStyle, xpImageStyle>(*this, style);
}
bool CL6Item::SetImageStyle(const CZtImageStyle &style)
{
    return l6ItemWrite<CZtImageStyle, xpImageStyle>(*this, style);
}
bool CL6Item::GetFill(CBoxStyle &style)
{
    const std::int32_t asked = style.m_members;
    style.m_members = CBoxStyle::mBackground;
    if (!l6ItemRead<CBoxStyle, xpBoxStyle>(*this, style))
        return false;
    style.m_members &= asked ? asked : CBoxStyle::AllMembers;
    return true;
}
bool CL6Item::SetFill(const CBoxStyle &style)
{
    // The property of the kind made on the stack: the fill is applied from it, not kept, and
    // a conditional format sets one for every box it holds for.
    if (!IsEditable())
        return false;
    XPropAuto<CBoxStyleProp> property;
    static_cast<CBoxStyle &>(property) = style;
    SetProp(&property);
    return true;
}
bool CL6Item::GetBoxShadow(CShadowStyle &style)
{
    return l6ItemRead<CShadowStyle, xpBoxShadow>(*this, style);
}
bool CL6Item::SetBoxShadow(const CShadowStyle &style)
{
    return l6ItemWrite<CShadowStyle, xpBoxShadow>(*this, style);
}

bool CL6Item::GetBorder(int edge, CBoxStyle &style)
{
    constexpr std::int32_t borderMembers = 0x3C;
    const std::int32_t asked = (style.m_members ? style.m_members : borderMembers) & borderMembers;
    if (edge < 1 || edge > 4 || !asked) {
        style.m_members = 0;
        return false;
    }
    CDataUnknown *record = records()[static_cast<std::size_t>(slotBorderLeft + edge - 1)].Get();
    XPropAuto<CBoxStyleProp> read(asked);
    XVariant value;
    value.SetObject(&read);
    if (!record || !record->GetValue(value)) {
        style.m_members = 0;
        return false;
    }
    style.CopyMemberValues(read, asked);
    style.m_members = asked;
    return true;
}

bool CL6Item::SetBorder(int edge, const CBoxStyle &style)
{
    constexpr std::int32_t borderMembers = 0x3C;
    if (edge < 1 || edge > 4 || !(style.m_members & borderMembers) || !IsEditable())
        return false;
    constexpr std::int32_t applied = borderMembers | CBoxStyle::mShape;
    XPropAuto<CBoxStyleProp> given(style.m_members & borderMembers);
    given.CopyMemberValues(style, borderMembers);
    const int slot = slotBorderLeft + edge - 1;
    CDataUnknown *current = records()[static_cast<std::size_t>(slot)].Get();
    // The shape is not a border member, but the shared record keeps it: it stays as it was,
    // as do the border members not given. They are read here, beside the ones given, into
    // one property on the stack; ApplyFormatProp would make one on the heap for them.
    const std::int32_t kept = applied & ~given.GetMembers();
    XPropAuto<CBoxStyleProp> merged(kept);
    XVariant value;
    value.SetObject(&merged);
    if (current && current->GetValueWatched(value) && (merged.GetMembers() & kept) == kept &&
        merged.CompleteFrom(given, given.GetMembers())) {
        value.Clear();
        ApplyFormatProp(&merged, current, itemSlots[slot].tag, fciBoxFmt, applied);
        return true;
    }
    ApplyFormatProp(&given, current, itemSlots[slot].tag, fciBoxFmt, applied);
    return true;
}

void CL6Item::SetConvertedBorder(int edge, std::uint32_t color)
{
    m_flags &= ~flagNoOwnBorders;
    XPropAuto<CBoxStyleProp> border(0x3C);
    border.m_borderStyle = 2;
    border.m_borderColor = color;
    border.m_borderPattern = 0x12000;
    const int slot = slotBorderLeft + edge - 1;
    ApplyFormatProp(&border, records()[static_cast<std::size_t>(slot)].Get(), itemSlots[slot].tag,
                    fciBoxFmt, 0x3C | CBoxStyle::mShape);
}

void CL6Item::CopyLooksFrom(CL6Item &other)
{
    XPropAuto<CL6ItemStyleProp> itemStyle(CL6ItemStyle::AllMembers);
    // References of another project are matched when the style is applied.
    other.GetProp(&itemStyle, false);
    SetProp(&itemStyle);
    for (EXProperty kind : {xpPictureShadow, xpImageStyle, xpBoxStyle, xpBoxShadow}) {
        XPtr<XProperty> look = NewProperty(kind);
        if (look && other.GetProp(look.Get(), false))
            SetProp(look.Get());
    }
    for (int edge = 1; edge <= 4; ++edge) {
        XPropAuto<CBoxStyleProp> border(0x3C);
        if (other.GetBorder(edge, border))
            SetBorder(edge, border);
    }
    if (!isFieldItem() && !other.isFieldItem()) {
        for (EXProperty kind : {xpTextStyle, xpTextShadow}) {
            XPtr<XProperty> look = NewProperty(kind);
            if (look && other.GetProp(look.Get(), false))
                SetProp(look.Get());
        }
    }
}

} // namespace kvx
