#pragma once

// The records of a profile's format references: which record sets which slot, with the class
// of the shared format it names (the profile's record table says which are written).

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Profiles/Profile.h"

namespace kvx::profile_format_slots {

struct ProfileFormatSlot
{
    int tag;
    int classId;
};

inline constexpr ProfileFormatSlot profileFormatSlots[CProfile::pfCount] = {
    {CProfile::tagBackground, fciBckFmt},  {CProfile::tagBoxFormat, fciBoxFmt},
    {CProfile::tagShadow, fciShadow},      {CProfile::tagFont, fciLogFont},
    {CProfile::tagTextFormat, fciTextFmt}, {CProfile::tagTextShadow, fciShadow},
};

/// The slot the record `tag` sets; -1 for none.
inline int profileSlotOf(int tag)
{
    for (int slot = 0; slot < CProfile::pfCount; ++slot) {
        if (profileFormatSlots[slot].tag == tag)
            return slot;
    }
    return -1;
}

} // namespace kvx::profile_format_slots
