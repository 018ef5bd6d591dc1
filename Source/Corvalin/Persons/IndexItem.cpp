#include "Corvalin/Persons/IndexItem.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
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

// The records of a directory column, in the order they are written: the width the grid gives
// it, its two backgrounds' and its heading's font and text format references, the flag byte
// (from the version after the last without it), then a text column's value font and text
// format, or a picture column's placement; from the version after the last without shadows the
// column's shadow, then a text column's value shadow or a picture column's background, frame
// and value shadow. A picture column keeps its background and frame in the slots a text column
// keeps its value font and text format in. A reference record is read whatever the column's
// form, into the slot its tag names; one without data clears it. A changed value is reported
// to the directory.
struct CIndexItemFields
{
    using Slot = XPtr<CDataUnknown> CIndexItem::*;
    /// Which columns write a reference row.
    enum EForm { anyColumn, textColumn, pictureColumn };

    static bool formFits(const CIndexItem &item, EForm form)
    {
        return form == anyColumn || (form == pictureColumn) == item.IsPictureColumn();
    }
    static void writeInteger(const CIndexItem &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_integer, 0);
    }
    static bool readInteger(CIndexItem &item, int tag, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        if (value == item.m_integer)
            return false;
        if (CDataFactory *factory = model_services::FactoryOf(&item))
            factory->RecordChange(&item, tag, &item.m_integer, &value, 0, 0);
        item.m_integer = value;
        return true;
    }
    static void writeFlags(const CIndexItem &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_flags, 0);
    }
    static bool readFlags(CIndexItem &item, int tag, const void *data, int)
    {
        if (!data)
            return false;
        const std::uint8_t value = *static_cast<const std::uint8_t *>(data);
        if (value == item.m_flags)
            return false;
        if (CDataFactory *factory = model_services::FactoryOf(&item))
            factory->RecordChange(&item, tag, &item.m_flags, &value, 0, 0);
        item.m_flags = value;
        return true;
    }
    template <Slot Member, int ClassId, EForm Form>
    static void writeFormat(const CIndexItem &item, int tag, XAction &action)
    {
        if (!formFits(item, Form))
            return;
        // A format of another class than the record names is written as none: the forms share
        // the value slots, and a text column's value format that became a picture column's
        // frame slot (a damaged file) would be read back as the box format of that id.
        CDataUnknown *format = (item.*Member).Get();
        if (format && format->GetClassId() != ClassId)
            format = nullptr;
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    template <Slot Member, int ClassId>
    static bool readFormat(CIndexItem &item, int tag, const void *data, int)
    {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        XPtr<XObj> found;
        CDataUnknown *format = nullptr;
        if (id >= 0 && item.FindCachedObject(ClassId, id, &found))
            format = found->AsDataUnknown();
        XPtr<CDataUnknown> &slot = item.*Member;
        if (format == slot.Get())
            return false;
        if (CDataFactory *factory = model_services::FactoryOf(&item))
            factory->RecordChangeShort(&item, tag, slot.Get(), format);
        slot = XPtr<CDataUnknown>(format);
        return true;
    }
    template <Slot Member, EForm Form> static XObj *namedFormat(const CIndexItem &item)
    {
        return formFits(item, Form) ? (item.*Member).Get() : nullptr;
    }

    template <Slot Member, int ClassId, EForm Form>
    static constexpr fieldtable::FieldRow<CIndexItem> format(int tag, const char *xmlName,
                                                             int afterVersion)
    {
        return {tag,
                afterVersion,
                nullptr,
                &writeFormat<Member, ClassId, Form>,
                &readFormat<Member, ClassId>,
                fieldtable::EFieldValue::ObjectId,
                CIndexItem::lookChangedMask,
                xmlName,
                &namedFormat<Member, Form>};
    }

    using Fields = CIndexItemFields;
    using Item = CIndexItem;
    static constexpr int shadows = CIndexItem::lastVersionWithoutShadows;
    static const fieldtable::FieldRow<CIndexItem> rows[];
};

// Defined in the class's scope, which may name the column's members.
const fieldtable::FieldRow<CIndexItem> CIndexItemFields::rows[] = {
    {Item::tagInteger, 0, nullptr, &Fields::writeInteger, &Fields::readInteger,
     fieldtable::EFieldValue::Scalar, Item::integerChangedMask, "width"},
    Fields::format<&Item::m_secondBackground, fciBckFmt, Fields::anyColumn>(
        Item::tagSecondBackground, "second-background", 0),
    Fields::format<&Item::m_firstBackground, fciBckFmt, Fields::anyColumn>(Item::tagFirstBackground,
                                                                           "first-background", 0),
    Fields::format<&Item::m_headingFont, fciLogFont, Fields::anyColumn>(Item::tagHeadingFont,
                                                                        "heading-font", 0),
    Fields::format<&Item::m_headingText, fciTextFmt, Fields::anyColumn>(Item::tagHeadingText,
                                                                        "heading-text-format", 0),
    {Item::tagFlags, Item::lastVersionWithoutFlags, nullptr, &Fields::writeFlags,
     &Fields::readFlags, fieldtable::EFieldValue::Scalar, Item::lookChangedMask, "flags"},
    Fields::format<&Item::m_valueA, fciLogFont, Fields::textColumn>(Item::tagValueFont,
                                                                    "value-font", 0),
    Fields::format<&Item::m_valueB, fciTextFmt, Fields::textColumn>(Item::tagValueText,
                                                                    "value-text-format", 0),
    Fields::format<&Item::m_picture, fciPictureFmt, Fields::pictureColumn>(Item::tagPicture,
                                                                           "picture-format", 0),
    Fields::format<&Item::m_columnShadow, fciShadow, Fields::anyColumn>(Item::tagColumnShadow,
                                                                        "column-shadow", shadows),
    Fields::format<&Item::m_valueShadow, fciShadow, Fields::textColumn>(Item::tagTextValueShadow,
                                                                        "value-shadow", shadows),
    Fields::format<&Item::m_valueA, fciBckFmt, Fields::pictureColumn>(
        Item::tagPictureBackground, "picture-background", shadows),
    Fields::format<&Item::m_valueB, fciBoxFmt, Fields::pictureColumn>(Item::tagPictureFrame,
                                                                      "picture-frame", shadows),
    Fields::format<&Item::m_valueShadow, fciShadow, Fields::pictureColumn>(
        Item::tagPictureValueShadow, "picture-value-shadow", shadows),
};

int CIndexItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CIndexItem>(CIndexItemFields::rows, *this, tag, data, count,
                                                    mask)) {
        if (mask)
            reportToDirectory(mask);
        return 0;
    }
    if (CDataTNamed::ExchAttr(tag, data, count) != 0)
        reportToDirectory(lookChangedMask);
    return 0;
}

ERecordFault CIndexItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CIndexItem>(CIndexItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CIndexItem>(CIndexItemFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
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

void CIndexItem::WriteHeader(XAction &action)
{
    XPtr<XObj> fieldDef;
    if (FindCachedObject(ciFieldDef, GetId(), &fieldDef))
        action.OnReference(fieldDef.Get());
    fieldtable::ListFieldReferences<CIndexItem>(CIndexItemFields::rows, *this, action,
                                                fieldtable::WrittenVersion(action));
    CDataTNamed::WriteHeader(action);
}

void CIndexItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CIndexItem>(CIndexItemFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
