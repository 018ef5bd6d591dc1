#include "Corvalin/BoxLayouts/L5Item.h"

#include "Corvalin/BoxLayouts/L5ItemsRow.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/BoxLayouts/L6Services.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kvx {

using namespace l5records;

namespace {

bool l5ItemSizeEqual(double a, double b)
{
    return std::fabs(a - b) * 144.0 <= sizeTolerance;
}

} // namespace

CL5Item::CL5Item(CDataUnknown *holder, int id)
    : CL5Element(holder, id)
{}

CL5Item::~CL5Item() = default;

CL5Item *CL5Item::Of(CDataUnknown *object)
{
    const int classId = object ? object->GetClassId() : ciNone;
    return classId == ciItemLabel || classId == ciItemField ? static_cast<CL5Item *>(object)
                                                            : nullptr;
}

CItemsRow *CL5Item::OwnerRow() const
{
    return const_cast<CL5Item *>(this)->GetId() == templateKey ? nullptr : CItemsRow::Of(GetHolder());
}

bool CL5Item::IsChangeable() const
{
    return OwnerRow() && IsUnsealed();
}

void CL5Item::TakeDefaults(bool label, CBoxLayout *layout)
{
    const bool placeholder = const_cast<CL5Item *>(this)->GetId() == placeholderId;
    if (layout) {
        const CBoxLayout::ElementDefaults &defaults = layout->Defaults();
        m_flags = defaults.itemFlags & ~(label ? captionFlag : 0u);
        m_size = defaults.itemSize;
        m_pictureRecord = defaults.pictureRecord;
        m_hasPictureNumber = defaults.hasPictureNumber;
        m_pictureNumber = defaults.pictureNumber;
        if (!placeholder) {
            m_firstLine = defaults.firstLine;
            m_secondLine = defaults.secondLine;
        }
        return;
    }
    XPropAuto<CLSItemStyleProp> item(CLSItemStyle::AllMembers);
    l6services::FillDefaults(this, item);
    m_flags = item.m_options & itemFlagsMask & ~(label ? captionFlag : 0u);
    m_size = item.m_size;
    if (item.m_data.GetKind() == xvInt) {
        m_hasPictureNumber = true;
        m_pictureNumber = item.m_data.GetInt();
    } else if (XObj *picture = item.m_data.GetObject()) {
        CDataUnknown *record = picture->AsDataUnknown();
        if (record && record->GetClassId() == fciPictureUrl)
            CachedIdOf(static_cast<XObject *>(record), fciPictureUrl, &m_pictureRecord);
    }
    // A placeholder is never stored; it takes no shared line records, and its lines answer
    // the defaults (ReadLineProp).
    if (placeholder)
        return;
    XPropAuto<CLSHorzLineProp> first(CLineStyle::AllMembers);
    l6services::FillDefaults(this, first);
    m_firstLine = LineRecord(first);
    XPropAuto<CLSVertLineProp> second(CLineStyle::AllMembers);
    l6services::FillDefaults(this, second);
    m_secondLine = LineRecord(second);
}

void CL5Item::ReadItemStyle(CLSItemStyle &style, bool label) const
{
    const std::int32_t asked = style.m_members == 0 ? CLSItemStyle::AllMembers : style.m_members;
    CItemsRow *row = OwnerRow();
    const std::uint32_t flags = m_flags & ~(label ? captionFlag : 0u);
    std::uint32_t options = 0;
    if (asked & CLSItemStyle::mOptionA)
        options |= row && row->IsProportional() ? lioOptionA : 0u;
    if (asked & CLSItemStyle::mOptionB)
        options |= flags & lioOptionB;
    if (asked & CLSItemStyle::mOptionC)
        options |= flags & lioOptionC;
    if (asked & CLSItemStyle::mOptionD)
        options |= flags & lioOptionD;
    if (asked & CLSItemStyle::mValue)
        options |= flags & lioValueMask;
    style.m_options = options;
    if (asked & CLSItemStyle::mSetting)
        style.m_setting = row ? row->GetWeight(const_cast<CL5Item *>(this)->GetId()) : 1;
    if (asked & CLSItemStyle::mSize)
        style.m_size = m_size;
    if (asked & CLSItemStyle::mData) {
        if (m_pictureRecord)
            style.m_data.SetObject(static_cast<XObject *>(m_pictureRecord.Get()));
        else if (m_hasPictureNumber)
            style.m_data.SetInt(m_pictureNumber);
        else
            style.m_data.Clear();
    }
    style.m_members = asked;
}

void CL5Item::ApplyItemStyle(const CLSItemStyle &style, bool label)
{
    const L5ItemTags &tags = Tags();
    CItemsRow *row = OwnerRow();
    std::uint32_t flags = m_flags;
    const auto take = [&flags, &style](std::int32_t member, std::uint32_t bits) {
        if (style.m_members & member)
            flags = (flags & ~bits) | (style.m_options & bits);
    };
    if (!label)
        take(CLSItemStyle::mOptionB, lioOptionB);
    take(CLSItemStyle::mOptionC, lioOptionC);
    take(CLSItemStyle::mOptionD, lioOptionD);
    take(CLSItemStyle::mValue, lioValueMask);
    if ((style.m_members & CLSItemStyle::mOptionA) && row) {
        const unsigned char on = (style.m_options & lioOptionA) ? 1 : 0;
        if ((on != 0) != row->IsProportional())
            row->SetFieldValue(tagRowProportional, &on, 0);
    }
    if ((style.m_members & CLSItemStyle::mSetting) && row && row->IsProportional()) {
        const unsigned char weight = static_cast<unsigned char>(std::clamp(style.m_setting, 1, 255));
        SetFieldValue(tagItemWeight, &weight, 0);
    }
    if (flags != m_flags) {
        const std::int32_t word = static_cast<std::int32_t>(flags);
        SetFieldValue(tags.flags, &word, 0);
    }
    if (style.m_members & CLSItemStyle::mSize) {
        const double size[2] = {style.m_size.cx, style.m_size.cy};
        SetFieldValue(tags.size, size, 2);
    }
    if (style.m_members & CLSItemStyle::mData) {
        if (style.m_data.GetKind() == xvInt) {
            const std::int32_t number = style.m_data.GetInt();
            SetFieldValue(tags.pictureNumber, &number, 0);
        } else if (XObj *picture = style.m_data.GetObject()) {
            // A picture of another project is found or made by value in this one's cache.
            CDataUnknown *record = picture->AsDataUnknown();
            XPtr<CDataUnknown> own;
            if (record && record->GetClassId() == fciPictureUrl)
                CachedIdOf(static_cast<XObject *>(record), fciPictureUrl, &own);
            if (own) {
                const std::int32_t id = own->GetId();
                SetFieldValue(tags.pictureRecord, &id, 0);
            }
        } else {
            m_pictureRecord.Release();
            m_hasPictureNumber = false;
        }
    }
}

bool CL5Item::ReadLineProp(XProperty &property)
{
    auto *line = dynamic_cast<CLineStyle *>(&property);
    CDataUnknown *record =
        property.GetPropId() == xpLSHorzLine ? m_firstLine.Get() : m_secondLine.Get();
    if (!line)
        return false;
    if (!record && GetId() == placeholderId) {
        const std::int32_t asked = line->m_members == 0 ? CLineStyle::AllMembers : line->m_members;
        l6services::FillDefaults(this, property);
        line->m_startArrow = {};
        line->m_endArrow = {};
        line->m_connectorCode = 0;
        line->m_members = asked;
    } else if (!ReadLine(record, *line)) {
        return false;
    }
    property.SetApplicableMembers(0x0D);
    return true;
}

void CL5Item::ApplyLineProp(XProperty &property, int tag)
{
    CDataUnknown *current =
        property.GetPropId() == xpLSHorzLine ? m_firstLine.Get() : m_secondLine.Get();
    ApplyFormatProp(&property, current, tag, fciLineFmt,
                    property.GetMembers() &
                        (CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth));
}

bool CL5Item::EqualCommon(const CL5Item &other) const
{
    return m_firstLine.Get() == other.m_firstLine.Get() &&
           m_secondLine.Get() == other.m_secondLine.Get() &&
           m_pictureRecord.Get() == other.m_pictureRecord.Get() &&
           m_hasPictureNumber == other.m_hasPictureNumber &&
           (!m_hasPictureNumber || m_pictureNumber == other.m_pictureNumber) &&
           m_flags == other.m_flags && l5ItemSizeEqual(m_size.cx, other.m_size.cx) &&
           l5ItemSizeEqual(m_size.cy, other.m_size.cy);
}

void CL5Item::CopyCommon(const CL5Item &other)
{
    m_firstLine = other.m_firstLine;
    m_secondLine = other.m_secondLine;
    m_pictureRecord = other.m_pictureRecord;
    m_hasPictureNumber = other.m_hasPictureNumber;
    m_pictureNumber = other.m_pictureNumber;
    m_size = other.m_size;
    m_flags = other.m_flags;
}

void CL5Item::ReadSize(const void *data, int count)
{
    if (count < 2)
        return;
    double size[2];
    std::memcpy(size, data, sizeof size);
    m_size.cx = std::isfinite(size[0]) ? size[0] : 0.0;
    m_size.cy = std::isfinite(size[1]) ? size[1] : 0.0;
}

void CL5Item::ReadPictureRecord(const void *data)
{
    std::int32_t id = 0;
    std::memcpy(&id, data, sizeof id);
    // An id that names no picture record leaves the picture as it was, as every other record
    // reference of the items does: dropping the picture number for nothing left an item whose
    // picture its own records could not say.
    CDataUnknown *record = FindRecord(fciPictureUrl, id, m_pictureRecord.Get());
    if (!record)
        return;
    m_hasPictureNumber = false;
    if (record != m_pictureRecord.Get())
        m_pictureRecord = XPtr<CDataUnknown>(record);
}

void CL5Item::ReadPictureNumber(const void *data)
{
    std::int32_t number = 0;
    std::memcpy(&number, data, sizeof number);
    m_pictureRecord.Release();
    m_hasPictureNumber = true;
    m_pictureNumber = number;
}

void CL5Item::ReadFlags(const void *data)
{
    std::int32_t flags = 0;
    std::memcpy(&flags, data, sizeof flags);
    m_flags = static_cast<std::uint32_t>(flags) & itemFlagsMask;
}

void CL5Item::ReadWeight(const void *data)
{
    // The weight belongs to the row's entry at the item's place.
    if (CItemsRow *row = OwnerRow())
        row->SetWeight(GetId(), std::max<int>(1, static_cast<const unsigned char *>(data)[0]));
}

void CL5Item::WriteCommonHeader(XAction &action)
{
    WriteReferences(action, {m_firstLine.Get(), m_secondLine.Get(), m_pictureRecord.Get()});
}

void CL5Item::WriteLines(XAction &action)
{
    const L5ItemTags &tags = Tags();
    WriteRecordId(action, tags.firstLine, m_firstLine.Get());
    WriteRecordId(action, tags.secondLine, m_secondLine.Get());
}

void CL5Item::WriteWeight(XAction &action)
{
    CItemsRow *row = OwnerRow();
    if (!row || !row->IsProportional())
        return;
    const unsigned char weight =
        static_cast<unsigned char>(std::clamp(row->GetWeight(GetId()), 0, 255));
    action.OnField(tagItemWeight, &weight, 0);
}

void CL5Item::WriteSizePictureFlags(XAction &action)
{
    const L5ItemTags &tags = Tags();
    const double size[2] = {m_size.cx, m_size.cy};
    action.OnField(tags.size, size, 2);
    if (m_pictureRecord) {
        const std::int32_t id = m_pictureRecord->GetId();
        action.OnField(tags.pictureRecord, &id, 0);
    } else if (m_hasPictureNumber) {
        action.OnField(tags.pictureNumber, &m_pictureNumber, 0);
    }
    const std::int32_t flags = static_cast<std::int32_t>(m_flags);
    action.OnField(tags.flags, &flags, 0);
}

void CL5Item::ReleaseCommon()
{
    m_firstLine.Release();
    m_secondLine.Release();
    m_pictureRecord.Release();
}

} // namespace kvx
