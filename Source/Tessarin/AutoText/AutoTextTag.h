#pragma once

// The auto-text tags: placeholders in header and footer texts, page titles, labels and free
// texts that stand for the date, the chart file, its author, the page and the sub-chart shown.
// A tag is written "&[" name U+0001 "]"; a date tag may be followed by its format code,
// "&[" five decimal digits U+0001 "]".

namespace kvx {

/// The tag values; stored in texts and settings, never renumbered.
enum EAutoTextTag : int {
    attPageNumber = 0,
    attPages = 1,
    attToday = 2,
    attCreated = 3,
    attModified = 4,
    attLastPrinted = 5,
    attTime = 6,
    attPath = 7,
    attFile = 8,
    attAuthor = 9,
    attEMail = 10,
    attSubchart = 11,
    attSubchartPath = 12,
    attChart = 13,
    attGroup = 14,
    attRefreshed = 15,
    attSubchartNum = 16,
};

inline constexpr int autoTextTagCount = 17;

/// Whether `tag` is one of the tag values.
constexpr bool IsAutoTextTag(int tag)
{
    return tag >= 0 && tag < autoTextTagCount;
}

/// The date tags (they take a format code).
constexpr bool IsDateTag(int tag)
{
    return tag == attToday || tag == attCreated || tag == attModified || tag == attLastPrinted ||
           tag == attRefreshed;
}

/// The tags whose value changes when the document is saved, or saved under another name.
constexpr bool IsMutableTag(int tag)
{
    return tag == attModified || tag == attPath || tag == attFile;
}

} // namespace kvx
