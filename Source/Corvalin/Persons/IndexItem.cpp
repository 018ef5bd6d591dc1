#include "Corvalin/Persons/IndexItem.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <vector>

namespace kvx {

namespace index_item_impl {

// The property kinds each form of column carries.
constexpr int textColumnKinds[] = {xpIndexItemStyle, 28, 4, 5};
constexpr int pictureColumnKinds[] = {xpIndexItemStyle, 28, 6, 55};

/// Which format fields fill or take a property kind, with the style members that concern each.
struct IndexItemFormatUse
{
    int tag;
    int classId;
    std::uint32_t members;
};

/// The shared background formats are made from box looks: a column's background goes to its
/// format as a box look that carries only that background.
void applyBackground(CIndexItem &column, const CBackground &background, CDataUnknown *current,
                     int tag)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    look.m_background = background;
    column.ApplyFormatProp(&look, current, tag, fciBckFmt, CBoxStyle::mBackground);
}

} // namespace index_item_impl

namespace {
const TClassCreator<CIndexItem> g_indexItemCreator(ciIndexItem, "CIndexItem");
}

CIndexItem::CIndexItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CIndexItem::~CIndexItem() = default;

int CIndexItem::GetClassId()
{
    return ciIndexItem;
}

bool CIndexItem::GetStyle(CIndexItemStyle *style)
{
    if (!style)
        return false;
    XPropAuto<CIndexItemStyleProp> property(style->m_members);
    if (GetProp(&property, false)) {
        style->AssignMembers(property);
        return true;
    }
    style->m_members = 0;
    return false;
}

XPtr<CDataUnknown> *CIndexItem::formatSlot(int tag, int *classId)
{
    struct Slot
    {
        int tag;
        int classId;
        XPtr<CDataUnknown> CIndexItem::*member;
    };
    static const Slot indexItemSlots[] = {
        {tagHeadingFont, fciLogFont, &CIndexItem::m_headingFont},
        {tagHeadingText, fciTextFmt, &CIndexItem::m_headingText},
        {tagValueFont, fciLogFont, &CIndexItem::m_valueA},
        {tagValueText, fciTextFmt, &CIndexItem::m_valueB},
        {tagPicture, fciPictureFmt, &CIndexItem::m_picture},
        {tagSecondBackground, fciBckFmt, &CIndexItem::m_secondBackground},
        {tagFirstBackground, fciBckFmt, &CIndexItem::m_firstBackground},
        {tagColumnShadow, fciShadow, &CIndexItem::m_columnShadow},
        {tagTextValueShadow, fciShadow, &CIndexItem::m_valueShadow},
        {tagPictureBackground, fciBckFmt, &CIndexItem::m_valueA},
        {tagPictureFrame, fciBoxFmt, &CIndexItem::m_valueB},
        {tagPictureValueShadow, fciShadow, &CIndexItem::m_valueShadow},
    };
    for (const Slot &slot : indexItemSlots) {
        if (slot.tag == tag) {
            if (classId)
                *classId = slot.classId;
            return &(this->*slot.member);
        }
    }
    return nullptr;
}

CDataUnknown *CIndexItem::FormatAt(int tag) const
{
    auto *self = const_cast<CIndexItem *>(this);
    XPtr<CDataUnknown> *slot = self->formatSlot(tag, nullptr);
    return slot ? slot->Get() : nullptr;
}

void CIndexItem::reportToDirectory(int mask)
{
    CDataUnknown *directory = GetHolder();
    if (CDataFactory *factory = model_services::FactoryOf(this); factory && directory)
        factory->RecordObjectChange(directory, mask);
}

int CIndexItem::ExchAttr(int tag, const void *data, int count)
{
    CDataFactory *factory = model_services::FactoryOf(this);
    if (tag == tagInteger) {
        if (!data)
            return 0;
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        if (value == m_integer)
            return 0;
        if (factory)
            factory->RecordChange(this, tag, &m_integer, &value, 0, 0);
        m_integer = value;
        reportToDirectory(integerChangedMask);
        return 0;
    }
    if (tag == tagFlags) {
        if (!data)
            return 0;
        const std::uint8_t value = *static_cast<const std::uint8_t *>(data);
        if (value == m_flags)
            return 0;
        if (factory)
            factory->RecordChange(this, tag, &m_flags, &value, 0, 0);
        m_flags = value;
        reportToDirectory(lookChangedMask);
        return 0;
    }
    int classId = 0;
    if (XPtr<CDataUnknown> *slot = formatSlot(tag, &classId)) {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        XPtr<XObj> found;
        CDataUnknown *format = nullptr;
        if (id >= 0 && FindCachedObject(classId, id, &found))
            format = found->AsDataUnknown();
        if (format == slot->Get())
            return 0;
        if (factory)
            factory->RecordChangeShort(this, tag, slot->Get(), format);
        *slot = XPtr<CDataUnknown>(format);
        reportToDirectory(lookChangedMask);
        return 0;
    }
    if (CDataTNamed::ExchAttr(tag, data, count) != 0)
        reportToDirectory(lookChangedMask);
    return 0;
}

bool CIndexItem::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    const int kind = property->GetPropId();
    if (kind == xpIndexItemStyle) {
        auto *style = ExactCast<CIndexItemStyle>(property);
        if (!style)
            return false;
        std::int32_t requested = style->m_members;
        if (requested == 0)
            requested = CIndexItemStyle::AllMembers;
        std::int32_t filled = 0;
        if (requested & CIndexItemStyle::mColumnWidth) {
            style->m_columnWidth = m_integer;
            filled |= CIndexItemStyle::mColumnWidth;
        }
        if (requested & CIndexItemStyle::mItemFlag) {
            style->m_itemFlag = m_flags != 0 ? 1 : 0;
            filled |= CIndexItemStyle::mItemFlag;
        }
        style->m_members = filled;
        return true;
    }
    // The other kinds are filled by the formats that carry them.
    const bool picture = IsPictureColumn();
    std::vector<CDataUnknown *> sources;
    switch (kind) {
    case 28:
        sources = {m_headingFont.Get(), m_headingText.Get()};
        break;
    case 56:
        sources = {m_columnShadow.Get()};
        break;
    case 4:
        if (picture)
            return false;
        sources = {m_valueA.Get(), m_valueB.Get()};
        break;
    case 5:
        if (picture)
            return false;
        sources = {m_valueShadow.Get()};
        break;
    case 6:
        if (!picture)
            return false;
        sources = {m_picture.Get(), m_valueA.Get(), m_valueB.Get()};
        break;
    case 55:
        if (!picture)
            return false;
        sources = {m_valueShadow.Get()};
        break;
    default:
        return false;
    }
    const std::int32_t requested = property->GetMembers();
    std::int32_t filled = 0;
    for (CDataUnknown *format : sources) {
        if (!format)
            continue;
        property->SetMembers(requested);
        XVariant offered;
        offered.SetObject(property);
        if (format->GetValue(offered))
            filled |= property->GetMembers();
    }
    property->SetMembers(filled);
    return true;
}

void CIndexItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    using index_item_impl::IndexItemFormatUse;
    const int kind = property->GetPropId();
    const bool picture = IsPictureColumn();
    if (kind == xpIndexItemStyle) {
        auto *style = ExactCast<CIndexItemStyle>(property);
        if (!style)
            return;
        if (style->m_members & CIndexItemStyle::mColumnWidth)
            SetFieldValue(tagInteger, &style->m_columnWidth, 0);
        if (style->m_members & CIndexItemStyle::mSecondBackground)
            index_item_impl::applyBackground(*this, style->m_secondBackground,
                                             m_secondBackground.Get(), tagSecondBackground);
        if (style->m_members & CIndexItemStyle::mFirstBackground)
            index_item_impl::applyBackground(*this, style->m_firstBackground,
                                             m_firstBackground.Get(), tagFirstBackground);
        if (style->m_members & CIndexItemStyle::mItemFlag) {
            const std::uint8_t flag = style->m_itemFlag != 0 ? 1 : 0;
            SetFieldValue(tagFlags, &flag, 0);
        }
        return;
    }
    std::vector<IndexItemFormatUse> uses;
    switch (kind) {
    case 4:
        if (!picture)
            uses = {{tagValueFont, fciLogFont, 65}, {tagValueText, fciTextFmt, 958}};
        break;
    case 5:
        if (!picture)
            uses = {{tagTextValueShadow, fciShadow, 63}};
        break;
    case 6:
        if (picture)
            uses = {{tagPicture, fciPictureFmt, 270},
                    {tagPictureBackground, fciBckFmt, 128},
                    {tagPictureFrame, fciBoxFmt, 112}};
        break;
    case 28:
        uses = {{tagHeadingFont, fciLogFont, 65}, {tagHeadingText, fciTextFmt, 958}};
        break;
    case 55:
        if (picture)
            uses = {{tagPictureValueShadow, fciShadow, 63}};
        break;
    case 56:
        uses = {{tagColumnShadow, fciShadow, 63}};
        break;
    default:
        break;
    }
    for (const IndexItemFormatUse &use : uses)
        ApplyFormatProp(property, FormatAt(use.tag), use.tag, use.classId, use.members);
}

bool CIndexItem::showsPictureField()
{
    XProject *project = GetProject();
    XChFieldDef *fieldDef = nullptr;
    if (!project || !project->GetFieldDef(GetId(), &fieldDef) || !fieldDef)
        return IsPictureColumn();
    const bool picture = fieldDef->FieldType() == pictureFieldType;
    fieldDef->Release();
    return picture;
}

int CIndexItem::GetPropIds(const int **ids)
{
    const bool picture = showsPictureField();
    if (ids)
        *ids = picture ? index_item_impl::pictureColumnKinds : index_item_impl::textColumnKinds;
    return 4;
}

void CIndexItem::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this);
    CDataUnknown *directory = GetHolder();
    if (directory && !model_services::IsReplayingHistory(this)) {
        CDataUnknown *pair[2] = {this, nullptr};
        directory->ExchAttr(CIndex::moveBeforeTag, pair, ciIndexItem);
    }
    // The departure is noted after the move to the end: undo walks back, so it re-attaches the
    // column (which the directory appends) before it undoes the move, and that puts the column
    // back in its old place. Noted before the move, the undone move would find no column and
    // the column would come back last.
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->NoteDetaching(this);
    CDataTNamed::Detach();
    pin.Unpin();
}

void CIndexItem::Finalize()
{
    for (XPtr<CDataUnknown> *member :
         {&m_firstBackground, &m_secondBackground, &m_headingFont, &m_headingText, &m_columnShadow,
          &m_picture, &m_valueA, &m_valueB, &m_valueShadow})
        member->Release();
    CDataTNamed::Finalize();
}

int CIndexItem::writeVersion(XAction &action) const
{
    const int *version = action.GetVersion();
    return version ? *version : defaultWriteVersion;
}

void CIndexItem::WriteHeader(XAction &action)
{
    const int version = writeVersion(action);
    auto reference = [&action](CDataUnknown *object) {
        if (object)
            action.OnReference(object);
    };
    XPtr<XObj> fieldDef;
    if (FindCachedObject(ciFieldDef, GetId(), &fieldDef))
        action.OnReference(fieldDef.Get());
    reference(m_firstBackground.Get());
    reference(m_secondBackground.Get());
    reference(m_headingFont.Get());
    reference(m_headingText.Get());
    const bool shadows = version > lastVersionWithoutShadows;
    if (!IsPictureColumn()) {
        reference(m_valueA.Get());
        reference(m_valueB.Get());
        if (shadows) {
            reference(m_columnShadow.Get());
            reference(m_valueShadow.Get());
        }
    } else {
        reference(m_picture.Get());
        if (shadows) {
            reference(m_columnShadow.Get());
            reference(m_valueA.Get());
            reference(m_valueB.Get());
            reference(m_valueShadow.Get());
        }
    }
    CDataTNamed::WriteHeader(action);
}

void CIndexItem::WriteOwnFields(XAction &action)
{
    const int version = writeVersion(action);
    auto formatId = [&action](int tag, CDataUnknown *format) {
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    };
    action.OnField(tagInteger, &m_integer, 0);
    formatId(tagSecondBackground, m_secondBackground.Get());
    formatId(tagFirstBackground, m_firstBackground.Get());
    formatId(tagHeadingFont, m_headingFont.Get());
    formatId(tagHeadingText, m_headingText.Get());
    if (version > lastVersionWithoutFlags)
        action.OnField(tagFlags, &m_flags, 0);
    const bool shadows = version > lastVersionWithoutShadows;
    if (!IsPictureColumn()) {
        formatId(tagValueFont, m_valueA.Get());
        formatId(tagValueText, m_valueB.Get());
        if (shadows) {
            formatId(tagColumnShadow, m_columnShadow.Get());
            formatId(tagTextValueShadow, m_valueShadow.Get());
        }
    } else {
        formatId(tagPicture, m_picture.Get());
        if (shadows) {
            formatId(tagColumnShadow, m_columnShadow.Get());
            formatId(tagPictureBackground, m_valueA.Get());
            formatId(tagPictureFrame, m_valueB.Get());
            formatId(tagPictureValueShadow, m_valueShadow.Get());
        }
    }
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
