#include "Corvalin/BoxLayouts/L6Item.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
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

QString l6ItemFieldName(CDataUnknown *fieldDef)
{
    if (!fieldDef)
        return {};
    XVariant name;
    fieldDef->GetDisplayName(name);
    return name.GetText();
}

} // namespace

CL6Root *CL6Item::RootOf(CDataUnknown *object)
{
    for (CDataUnknown *at = object; at; at = at->GetHolder()) {
        if (auto *root = CL6Root::Of(at))
            return root;
        if (!CL6Cell::Of(at) && !CL6Item::Of(at))
            return nullptr;
    }
    return nullptr;
}

XPtr<XProperty> CL6Item::NewProperty(EXProperty id)
{
    XPtr<XProperty> made;
    XCreateProp(&made, id);
    return made;
}

// A free item's empty text is kept as an empty value, whichever way it came.
CL6Item::CL6Item(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CL6Item::~CL6Item() = default;

void *CL6Item::operator new(std::size_t size, CL6ObjectBlock *block) noexcept
{
    return CL6ObjectBlock::Allocate(size, block);
}

void CL6Item::operator delete(void *object) noexcept
{
    CL6ObjectBlock::Free(object);
}

void CL6Item::operator delete(void *object, CL6ObjectBlock *) noexcept
{
    CL6ObjectBlock::Free(object);
}

std::array<XPtr<CDataUnknown>, slotCount> &CL6Item::records()
{
    if (m_defaultsPending)
        takeDefaults();
    return m_slotRecords;
}

XPtr<CL6Item> CL6Item::Make(CDataUnknown *holder, int id, XObj *fieldDef, bool pictureTemplate)
{
    CL6Root *root = CL6Root::Of(holder);
    if (!root) {
        if (CL6Cell *cell = CL6Cell::Of(holder))
            root = cell->Root();
    }
    XPtr<CL6Item> made(new (root ? root->m_objectBlock : nullptr) CL6Item(holder, id));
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
    CL6Root *root = RootOf(GetHolder());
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
    return CL6Cell::Of(GetHolder());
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
    auto *item = CL6Item::Of(other);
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
    auto *item = CL6Item::Of(other);
    if (!item || !IsEditable())
        return false;
    if (item == this)
        return true;
    m_flags = item->m_flags;
    // Every record is the other item's: the project's defaults this one would take first are
    // overwritten at once, so they are not taken.
    m_defaultsPending = false;
    m_slotRecords = item->records();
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
    if (text.isEmpty())
        m_content.Clear();
    else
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

// ---- stored form ----

void CL6Item::setRecordById(int slot, std::int32_t id)
{
    XPtr<CDataUnknown> &current = records()[static_cast<std::size_t>(slot)];
    // Most records name the record the item holds already (the project's defaults).
    if (current && current->GetId() == id && !(current->GetState() & dsDeleted))
        return;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    current = cache ? cache->Find(itemSlots[slot].classId, id) : nullptr;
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
        if (auto *following = CL6Item::Of(items[next].Get()))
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
        // Unit for unit as stored: a leading U+FFFE or U+FEFF is text, no byte-order mark.
        const QString text(reinterpret_cast<const QChar *>(units), static_cast<qsizetype>(length));
        if (isFieldItem())
            m_prefixText = text;
        else if (!FieldDefObject())
            SetLabelText(text);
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
            m_content.Clear();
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
