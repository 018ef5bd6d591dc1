#include "Corvalin/BoxLayouts/L6Item.h"

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6ObjectBlock.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"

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

void CL6Item::putRecord(int slot, CDataUnknown *record)
{
    if (m_defaultsPending)
        takeDefaults();
    m_records.Put(slot, record);
}

XPtr<CL6Item> CL6Item::Make(CDataUnknown *holder, int id, XObj *fieldDef, bool pictureTemplate)
{
    CL6Root *root = CL6Root::Of(holder);
    if (!root) {
        if (CL6Cell *cell = CL6Cell::Of(holder))
            root = cell->Root();
    }
    XPtr<CL6Item> made(new (root ? root->blockFor(sizeof(CL6Item)) : nullptr) CL6Item(holder, id));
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
    // The layout's set: a field item's leaves out the text looks of free items.
    m_records = root->DefaultRecords(isFieldItem());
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
    item->records();
    m_records = item->m_records;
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
        out = FieldName(def);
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

bool CL6Item::GetValue(XVariant &out)
{
    out = m_content;
    return true;
}

void CL6Item::SetValue(const XVariant &value)
{
    if (isFieldItem() || !IsEditable() || value.GetKind() != xvText)
        return;
    SetLabelText(value.GetText());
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

void CL6Item::Finalize()
{
    m_defaultsPending = false;
    m_records.Reset();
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
