#include "Corvalin/BoxLayouts/L6Item.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <cstring>

namespace kvx {

using namespace l6records;

class CL6Item::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciL6Item, sizeof(CL6Item), "CL6Item")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        XPtr<CL6Item> made = CL6Item::Make(holder, id, nullptr);
        return Deliver(made.Get(), out);
    }
};

namespace {

CL6Item::Creator g_l6ItemCreator;

std::int32_t l6ItemInt(const void *data)
{
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The root above `object`, walking holders (cells and roots); null for none.
CL6Root *l6ItemRootOf(CDataUnknown *object)
{
    for (CDataUnknown *at = object; at; at = at->GetHolder()) {
        if (auto *root = dynamic_cast<CL6Root *>(at))
            return root;
        if (!dynamic_cast<CL6Cell *>(at) && !dynamic_cast<CL6Item *>(at))
            return nullptr;
    }
    return nullptr;
}

XPtr<XProperty> l6ItemProperty(EXProperty id)
{
    XPtr<XProperty> made;
    XCreateProp(&made, id);
    return made;
}

QString l6ItemFieldName(CDataUnknown *fieldDef)
{
    if (!fieldDef)
        return {};
    XVariant name;
    fieldDef->GetDisplayName(name);
    return name.GetText();
}

} // namespace

CL6Item::CL6Item(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{
    m_content.SetText(u"");
}

CL6Item::~CL6Item() = default;

std::array<XPtr<CDataUnknown>, slotCount> &CL6Item::records()
{
    if (m_defaultsPending)
        takeDefaults();
    return m_slotRecords;
}

XPtr<CL6Item> CL6Item::Make(CDataUnknown *holder, int id, XObj *fieldDef, bool pictureTemplate)
{
    XPtr<CL6Item> made(new CL6Item(holder, id));
    if (!made)
        return {};
    if (fieldDef && fieldDef->AsFieldDef()) {
        made->m_itemType = 0;
        made->m_content.SetObject(fieldDef);
    }
    made->m_flags = pictureTemplate ? flagPicture : newItemFlags;
    // The project's default records are taken when the item is first looked at, so that a
    // layout that never shows its palette makes none.
    made->m_defaultsPending = true;
    return made;
}

void CL6Item::takeDefaults()
{
    m_defaultsPending = false;
    CL6Root *root = l6ItemRootOf(GetHolder());
    if (!root)
        return;
    const auto &defaults = root->ItemDefaults();
    for (int slot = 0; slot < slotCount; ++slot) {
        if (itemSlots[slot].freeItemsOnly && isFieldItem())
            continue;
        m_slotRecords[static_cast<std::size_t>(slot)] = defaults[static_cast<std::size_t>(slot)];
    }
}

int CL6Item::GetClassId()
{
    return ciL6Item;
}

CL6Cell *CL6Item::Cell()
{
    return dynamic_cast<CL6Cell *>(GetHolder());
}

int CL6Item::PaletteKey()
{
    if (isFieldItem()) {
        CDataUnknown *def = FieldDefObject();
        return def ? def->GetId() : -1;
    }
    return -1;
}

CDataUnknown *CL6Item::FieldDefObject() const
{
    XObj *object = m_content.GetKind() == xvObject ? m_content.GetObject() : nullptr;
    return object && object->AsFieldDef() ? object->AsDataUnknown() : nullptr;
}

bool CL6Item::IsFree()
{
    CL6Cell *cell = Cell();
    return !cell || cell->IsFree();
}

bool CL6Item::IsEditable()
{
    CL6Cell *cell = Cell();
    CL6Root *root = cell ? cell->Root() : nullptr;
    return root && root->IsEditable();
}

kvxl6::ILSInfo *CL6Item::GetParent()
{
    return dynamic_cast<kvxl6::ILSInfo *>(GetHolder());
}

bool CL6Item::IsEqual(XObj *other)
{
    auto *item = dynamic_cast<CL6Item *>(other);
    if (!item)
        return false;
    if (item == this)
        return true;
    if (m_itemType != item->m_itemType || m_flags != item->m_flags ||
        !(m_content == item->m_content) || m_prefixText != item->m_prefixText ||
        m_criteria.Get() != item->m_criteria.Get())
        return false;
    for (std::size_t slot = 0; slot < l6records::slotCount; ++slot) {
        if (records()[slot].Get() != item->records()[slot].Get())
            return false;
    }
    return true;
}

bool CL6Item::Assign(XObj *other)
{
    auto *item = dynamic_cast<CL6Item *>(other);
    if (!item || !IsEditable())
        return false;
    if (item == this)
        return true;
    m_flags = item->m_flags;
    records() = item->records();
    m_content = item->m_content;
    m_prefixText = item->m_prefixText;
    m_profile = item->m_profile;
    m_criteria = item->m_criteria;
    return true;
}

int CL6Item::GetFieldDef(XChFieldDef **out)
{
    CDataUnknown *def = FieldDefObject();
    if (out) {
        *out = def ? static_cast<XObj *>(static_cast<XObject *>(def))->AsFieldDef() : nullptr;
        if (*out)
            (*out)->AddRef();
    }
    return def ? def->GetId() : -1;
}

int CL6Item::GetProfile(XObj **out)
{
    if (out) {
        *out = m_profile.Get();
        if (*out)
            (*out)->AddRef();
    }
    auto *profile = dynamic_cast<XChProfile *>(m_profile.Get());
    return profile ? profile->GetId() : -1;
}

// ---- properties ----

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
        XPtr<XProperty> shadow = l6ItemProperty(xpTextShadow);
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
        XPtr<XProperty> shadow = l6ItemProperty(xpTextShadow);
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
        XPtr<XProperty> defaults = l6ItemProperty(id);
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
            CL6Root *root = l6ItemRootOf(GetHolder());
            record = root ? root->ItemDefaults()[slotBorderLeft].Get() : record;
            members = CBoxStyle::AllMembers & ~CBoxStyle::mBackground;
        }
        answered = true;
        if (!record)
            continue;
        XPtr<XProperty> part = l6ItemProperty(id);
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
        if (!source && cache)
            source = cache->Find(fciPictureUrl, 0);
        const std::int32_t id = source ? source->GetId() : -1;
        SetFieldValue(itemSlots[slotPictureSource].tag, &id, 0);
    }
    if (given & CL6ItemStyle::mHotSpot)
        m_profile = style->m_hotSpot;
    if (given & CL6ItemStyle::mCriteria)
        m_criteria = style->m_criteria;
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
    XPtr<XProperty> property = l6ItemProperty(Id);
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
    XPtr<XProperty> property = l6ItemProperty(Id);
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
    return l6ItemWrite<CBoxStyle, xpBoxStyle>(*this, style);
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
    XPropAuto<CBoxStyleProp> given(style.m_members & borderMembers);
    given.CopyMemberValues(style, borderMembers);
    const int slot = slotBorderLeft + edge - 1;
    // The shape is not a border member, but the shared record keeps it: it stays as it was.
    ApplyFormatProp(&given, records()[static_cast<std::size_t>(slot)].Get(), itemSlots[slot].tag,
                    fciBoxFmt, borderMembers | CBoxStyle::mShape);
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

// ---- cell membership ----

int CL6Item::GetIndexInCell()
{
    return Cell() ? GetId() : -1;
}

bool CL6Item::RemoveFromCell()
{
    CL6Cell *cell = Cell();
    return cell && GetId() >= 0 && cell->RemoveItemAt(GetId());
}

void CL6Item::MoveTo(CDataUnknown *holder, int id)
{
    XPtr<CDataUnknown> keep(this);
    clearStateBits(dsAttached);
    if (CDataUnknown *old = GetHolder())
        old->RemoveChild(this);
    setHolder(holder);
    setObjectId(id);
    clearStateBits(dsDeleted);
    setStateBits(dsAttached);
    if (!holder || !holder->AcceptChild(this))
        clearStateBits(dsAttached);
}

// ---- captions ----

void CL6Item::GetCaption(QString &out)
{
    out.clear();
    if (!isFieldItem() && (m_flags & flagPicture)) {
        XVariant text;
        if (CDataUnknown *source = records()[slotPictureSource].Get()) {
            source->GetDisplayName(text);
            out = text.GetText();
            if (!out.isEmpty())
                return;
        }
    }
    if (CDataUnknown *def = FieldDefObject()) {
        out = l6ItemFieldName(def);
        if (!isFieldItem())
            out += u':';
    } else if (m_content.GetKind() == xvText) {
        out = m_content.GetText();
    }
}

void CL6Item::GetPrefixText(QString &out)
{
    out.clear();
    if (!isFieldItem())
        return;
    if (!m_prefixText.isEmpty()) {
        out = m_prefixText;
        return;
    }
    GetCaption(out);
    out += u':';
}

bool CL6Item::GetPrefix(QString &out)
{
    out.clear();
    if (!(m_flags & flagCaption))
        return false;
    GetPrefixText(out);
    out += u' ';
    return true;
}

void CL6Item::SetPrefixText(const QString &text)
{
    if (!isFieldItem() || !IsEditable())
        return;
    QString caption;
    GetCaption(caption);
    m_prefixText = text == caption + u':' ? QString() : text;
}

void CL6Item::SetLabelText(const QString &text)
{
    m_content.SetText(text);
}

bool CL6Item::DropProfile(XObj *object)
{
    if (!object || m_profile.Get() != object)
        return false;
    m_profile.Release();
    return true;
}

bool CL6Item::DropCriteria(XObj *object)
{
    if (!object || m_criteria.Get() != object)
        return false;
    m_criteria.Release();
    return true;
}

void CL6Item::CopyLooksFrom(CL6Item &other)
{
    XPropAuto<CL6ItemStyleProp> itemStyle(CL6ItemStyle::AllMembers);
    other.GetProp(&itemStyle, false);
    // References of another project have no meaning here.
    if (other.GetFactory() != GetFactory()) {
        itemStyle.m_members &=
            ~(CL6ItemStyle::mHotSpot | CL6ItemStyle::mCriteria | CL6ItemStyle::mPicture);
    }
    SetProp(&itemStyle);
    for (EXProperty kind : {xpPictureShadow, xpImageStyle, xpBoxStyle, xpBoxShadow}) {
        XPtr<XProperty> look = l6ItemProperty(kind);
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
            XPtr<XProperty> look = l6ItemProperty(kind);
            if (look && other.GetProp(look.Get(), false))
                SetProp(look.Get());
        }
    }
}

// ---- stored form ----

void CL6Item::setRecordById(int slot, std::int32_t id)
{
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    CDataUnknown *record = cache ? cache->Find(itemSlots[slot].classId, id) : nullptr;
    records()[static_cast<std::size_t>(slot)] = record;
}

void CL6Item::setReference(XPtr<XObj> &field, int classId, std::int32_t id)
{
    field.Release();
    auto *project = dynamic_cast<XChProject *>(GetProject());
    if (!project)
        return;
    if (classId == ciCriteria) {
        XPtr<XChCriteria> criteria;
        if (project->GetCriteria(id, &criteria) && criteria)
            field = XPtr<XObj>(static_cast<XObj *>(criteria.Get()));
    } else {
        XPtr<XChProfile> profile;
        if (project->GetProfile(id, &profile) && profile)
            field = XPtr<XObj>(static_cast<XObj *>(profile.Get()));
    }
}

void CL6Item::convertSeparator(std::int32_t lineId)
{
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    CDataUnknown *line = cache ? cache->Find(fciLineFmt, lineId) : nullptr;
    if (!line)
        return;
    XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
    XVariant value;
    value.SetObject(&style);
    if (!line->GetValue(value) || style.m_pattern == 5)
        return;
    const std::uint32_t noColour = 0xFF000000u;
    SetConvertedBorder(3, noColour);
    CL6Cell *cell = Cell();
    if (!cell)
        return;
    const auto &items = cell->Items();
    const std::size_t next = static_cast<std::size_t>(GetId()) + 1;
    if (GetId() >= 0 && next < items.size()) {
        if (auto *following = dynamic_cast<CL6Item *>(items[next].Get()))
            following->SetConvertedBorder(1, noColour);
    }
}

int CL6Item::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    if (const int slot = SlotOfTag(tag); slot >= 0) {
        setRecordById(slot, l6ItemInt(data));
        return 4;
    }
    switch (tag) {
    case tagOldFlags:
        m_flags = static_cast<std::uint32_t>(l6ItemInt(data)) & oldFlagsMask;
        return 4;
    case tagFlags:
        m_flags = static_cast<std::uint32_t>(l6ItemInt(data));
        return 4;
    case tagCriteria:
        setReference(m_criteria, ciCriteria, l6ItemInt(data));
        return 4;
    case tagProfile:
        setReference(m_profile, ciProfile, l6ItemInt(data));
        return 4;
    case tagText: {
        const auto *units = static_cast<const char16_t *>(data);
        std::size_t length = static_cast<std::size_t>(count > 0 ? count : 0);
        if (count <= 0)
            length = std::char_traits<char16_t>::length(units);
        const QString text = QString::fromUtf16(units, static_cast<qsizetype>(length));
        if (isFieldItem())
            m_prefixText = text;
        else if (!FieldDefObject())
            m_content.SetText(text);
        return 4;
    }
    case tagFieldDefId: {
        if (isFieldItem())
            return 0;
        XProject *project = GetProject();
        XChFieldDef *def = nullptr;
        if (project && project->GetFieldDef(l6ItemInt(data), &def) && def) {
            m_content.SetObject(def);
            def->Release();
        } else {
            m_content.SetText(u"");
        }
        return 4;
    }
    case tagOldSeparator:
        convertSeparator(l6ItemInt(data));
        return 4;
    default:
        return CDataHolded::ExchAttr(tag, data, count);
    }
}

void CL6Item::WriteHeader(XAction &action)
{
    const int *versionWord = action.GetVersion();
    const std::int32_t version = versionWord ? *versionWord : currentFileVersion;
    if (XObj *object = m_content.GetKind() == xvObject ? m_content.GetObject() : nullptr)
        action.OnReference(object);
    const auto reference = [this, &action, version](int slot) {
        const ItemSlot &row = itemSlots[slot];
        if (row.fromVersion && version < row.fromVersion)
            return;
        if (row.freeItemsOnly && isFieldItem())
            return;
        if (CDataUnknown *record = records()[static_cast<std::size_t>(slot)].Get())
            action.OnReference(static_cast<XObject *>(record));
    };
    for (int slot : {slotPictureSource, slotPictureFormat, slotPictureFill, slotPictureFrame,
                     slotPictureShadow, slotTextFont, slotTextFormat, slotTextShadow})
        reference(slot);
    if (m_profile)
        action.OnReference(m_profile.Get());
    for (int slot = slotBorderLeft; slot < slotCount; ++slot)
        reference(slot);
    if (m_criteria)
        action.OnReference(m_criteria.Get());
}

void CL6Item::WriteOwnFields(XAction &action)
{
    const int *versionWord = action.GetVersion();
    const std::int32_t version = versionWord ? *versionWord : currentFileVersion;
    const std::int32_t flags = static_cast<std::int32_t>(m_flags);
    action.OnField(tagOldFlags, &flags, 0);
    action.OnField(tagFlags, &flags, 0);
    const auto slotRecord = [this, &action, version](int slot) {
        const ItemSlot &row = itemSlots[slot];
        if (row.fromVersion && version < row.fromVersion)
            return;
        if (row.freeItemsOnly && isFieldItem())
            return;
        CDataUnknown *record = records()[static_cast<std::size_t>(slot)].Get();
        const std::int32_t id = record ? record->GetId() : -1;
        action.OnField(row.tag, &id, 0);
    };
    for (int slot = slotPictureSource; slot <= slotPictureShadow; ++slot)
        slotRecord(slot);
    if (m_criteria && version >= version8) {
        auto *criteria = dynamic_cast<XChCriteria *>(m_criteria.Get());
        const std::int32_t id = criteria ? criteria->GetId() : -1;
        action.OnField(tagCriteria, &id, 0);
    }
    for (int slot = slotTextFont; slot <= slotTextShadow; ++slot)
        slotRecord(slot);
    CDataUnknown *def = FieldDefObject();
    QString text;
    if (isFieldItem())
        text = m_prefixText;
    else if (def)
        text = l6ItemFieldName(def);
    else if (m_content.GetKind() == xvText)
        text = m_content.GetText();
    action.OnField(tagText, text.isEmpty() ? static_cast<const void *>(u"") : text.utf16(),
                   static_cast<int>(text.size()));
    if (!isFieldItem() && def) {
        const std::int32_t id = def->GetId();
        action.OnField(tagFieldDefId, &id, 0);
    }
    if (auto *profile = dynamic_cast<XChProfile *>(m_profile.Get())) {
        const std::int32_t id = profile->GetId();
        action.OnField(tagProfile, &id, 0);
    }
    for (int slot = slotBorderLeft; slot < slotCount; ++slot)
        slotRecord(slot);
}

void CL6Item::RemapRefs(XRecache &mapper)
{
    const auto remap = [&mapper](XPtr<CDataUnknown> &field) {
        if (!field)
            return;
        XDataUnknown *now = mapper.Recache(field.Get());
        field = now ? dynamic_cast<CDataUnknown *>(now) : nullptr;
    };
    remap(records()[slotPictureSource]);
    if (!isFieldItem()) {
        remap(records()[slotTextFont]);
        remap(records()[slotTextFormat]);
    }
}

void CL6Item::Finalize()
{
    m_defaultsPending = false;
    for (auto &record : m_slotRecords)
        record.Release();
    m_profile.Release();
    m_criteria.Release();
    m_content.Clear();
    CDataHolded::Finalize();
}

void CL6Item::GetDisplayName(XVariant &out)
{
    out.SetText(u"--CL6Item--");
}

} // namespace kvx
