#pragma once

// The records of a profile item's format references: which record sets which slot, with the
// class of the shared format it names (the item's record table says which are written).

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Profiles/ProfileItem.h"

#include <cstdint>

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

} // namespace kvx::profile_item_slots
