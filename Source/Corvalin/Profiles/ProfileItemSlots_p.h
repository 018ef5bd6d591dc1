#pragma once

// The records of a profile item's format references: which record sets which slot, with the
// class of the shared format it names, and which slots and records a file version holds.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Profiles/ProfileItem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvx::profile_item_slots {

using ESlot = CProfileItem::ESlot;

struct SlotRecord
{
    int tag;
    ESlot slot;
    int classId;
};

/// Every reference record; the three value slots have one record for a text item and one for
/// a picture item.
inline constexpr SlotRecord slotRecords[] = {
    {CProfileItem::tagFirstBackground, CProfileItem::slFirstBackground, fciBckFmt},
    {CProfileItem::tagSecondBackground, CProfileItem::slSecondBackground, fciBckFmt},
    {CProfileItem::tagCaptionFont, CProfileItem::slCaptionFont, fciLogFont},
    {CProfileItem::tagCaptionTextFormat, CProfileItem::slCaptionTextFormat, fciTextFmt},
    {CProfileItem::tagCaptionShadow, CProfileItem::slCaptionShadow, fciShadow},
    {CProfileItem::tagPictureFormat, CProfileItem::slPictureFormat, fciPictureFmt},
    {CProfileItem::tagValueFont, CProfileItem::slValue1, fciLogFont},
    {CProfileItem::tagValueTextFormat, CProfileItem::slValue2, fciTextFmt},
    {CProfileItem::tagValueShadow, CProfileItem::slValue3, fciShadow},
    {CProfileItem::tagPictureBackground, CProfileItem::slValue1, fciBckFmt},
    {CProfileItem::tagPictureBoxFormat, CProfileItem::slValue2, fciBoxFmt},
    {CProfileItem::tagPictureShadow, CProfileItem::slValue3, fciShadow},
    {CProfileItem::tagFirstIconImage, CProfileItem::slFirstIconImage, fciPictureFmt},
    {CProfileItem::tagFirstIconBackground, CProfileItem::slFirstIconBackground, fciBckFmt},
    {CProfileItem::tagFirstIconBox, CProfileItem::slFirstIconBox, fciBoxFmt},
    {CProfileItem::tagFirstIconShadow, CProfileItem::slFirstIconShadow, fciShadow},
    {CProfileItem::tagSecondIconImage, CProfileItem::slSecondIconImage, fciPictureFmt},
    {CProfileItem::tagSecondIconBackground, CProfileItem::slSecondIconBackground, fciBckFmt},
    {CProfileItem::tagSecondIconBox, CProfileItem::slSecondIconBox, fciBoxFmt},
    {CProfileItem::tagSecondIconShadow, CProfileItem::slSecondIconShadow, fciShadow},
};

/// The record of `tag`; null for a tag that names no format reference.
inline const SlotRecord *SlotRecordOf(int tag)
{
    for (const SlotRecord &record : slotRecords) {
        if (record.tag == tag)
            return &record;
    }
    return nullptr;
}

/// The record tag of `slot`: a value slot's for a picture item when `picture` is set.
inline int TagOfSlot(ESlot slot, bool picture)
{
    for (const SlotRecord &record : slotRecords) {
        if (record.slot != slot)
            continue;
        const bool pictureRecord = record.tag == CProfileItem::tagPictureBackground ||
                                   record.tag == CProfileItem::tagPictureBoxFormat ||
                                   record.tag == CProfileItem::tagPictureShadow;
        const bool valueSlot = slot == CProfileItem::slValue1 || slot == CProfileItem::slValue2 ||
                               slot == CProfileItem::slValue3;
        if (!valueSlot || pictureRecord == picture)
            return record.tag;
    }
    return -1;
}

/// The icon looks, in the order they are announced and written.
inline constexpr std::array<ESlot, 8> iconSlots = {
    CProfileItem::slFirstIconImage,  CProfileItem::slFirstIconBackground,
    CProfileItem::slFirstIconBox,    CProfileItem::slFirstIconShadow,
    CProfileItem::slSecondIconImage, CProfileItem::slSecondIconBackground,
    CProfileItem::slSecondIconBox,   CProfileItem::slSecondIconShadow,
};

/// The value side's records a file of `version` holds, in the order they are written.
inline std::vector<int> ValueTags(bool picture, std::int32_t version)
{
    const bool looks = version >= CProfileItem::versionLooks;
    if (picture) {
        std::vector<int> tags{CProfileItem::tagPictureFormat};
        if (looks)
            tags.insert(tags.end(),
                        {CProfileItem::tagCaptionShadow, CProfileItem::tagPictureBackground,
                         CProfileItem::tagPictureBoxFormat, CProfileItem::tagPictureShadow});
        return tags;
    }
    std::vector<int> tags{CProfileItem::tagValueFont, CProfileItem::tagValueTextFormat};
    if (looks)
        tags.insert(tags.end(), {CProfileItem::tagCaptionShadow, CProfileItem::tagValueShadow});
    return tags;
}

/// The slots announced before the icon sources, in order: backgrounds, caption text look, then
/// the value side's records of that version.
inline std::vector<ESlot> HeaderSlots(bool picture, std::int32_t version)
{
    std::vector<ESlot> slotList{CProfileItem::slFirstBackground, CProfileItem::slSecondBackground,
                                CProfileItem::slCaptionFont, CProfileItem::slCaptionTextFormat};
    for (int tag : ValueTags(picture, version))
        slotList.push_back(SlotRecordOf(tag)->slot);
    return slotList;
}

} // namespace kvx::profile_item_slots
