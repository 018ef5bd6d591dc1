#pragma once

// The stored records of the version 6 layout objects, each described once: the tags of the
// root, the cell and the item, and the table of the shared format records an item refers to,
// with the file version that first carries each, the property kind and the members that each
// one keeps. Private to the layout sources.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <typeinfo>

namespace kvx::l6records {

/// The file versions these records compare with.
inline constexpr std::int32_t version7 = fileVersion7;
inline constexpr std::int32_t version71 = fileVersion71;
inline constexpr std::int32_t version8 = fileVersion8;
inline constexpr std::int32_t version10 = fileVersion10;

// Root records.
enum : int {
    tagMargins = 25,       ///< four doubles
    tagCounts = 37,        ///< above, below, rows, columns
    tagRowLines = 53,      ///< older files: line format per inner row boundary
    tagColumnLines = 69,   ///< older files: line format per inner column boundary
    tagMergedRanges = 85,  ///< four ints per range
    tagWidthMode = 100,    ///< column width mode
    tagColumnWidths = 121, ///< doubles
    tagVerticalAlign = 132,
    tagRecordColumns = 148,
};

// Cell records.
enum : int {
    tagColumnSpan = 36,
    tagRowSpan = 52,
    tagItemKeys = 21, ///< one palette key per item
};

// Item records that are no format reference.
enum : int {
    tagOldFlags = 20, ///< only the bits 0xF000
    tagFlags = 212,
    tagCriteria = 346,
    tagText = 131,
    tagFieldDefId = 138,
    tagProfile = 154,
    tagOldSeparator = 74, ///< an old file's line after the item
};

/// The format references of an item, in the order they are written within their group.
enum EItemSlot : int {
    slotPictureSource,
    slotPictureFormat,
    slotPictureFill,
    slotPictureFrame,
    slotPictureShadow,
    slotTextFont,
    slotTextFormat,
    slotTextShadow,
    slotBorderLeft,
    slotBorderTop,
    slotBorderRight,
    slotBorderBottom,
    slotFill,
    slotBoxShadow,
    slotCount
};

struct ItemSlot
{
    int tag;
    int classId;
    /// Written only into files of this version or later; 0 for every version.
    std::int32_t fromVersion;
    bool freeItemsOnly;
    /// The property kind whose members the record keeps, and those members.
    EXProperty property;
    std::int32_t members;
};

inline constexpr ItemSlot itemSlots[slotCount] = {
    {58, fciPictureUrl, 0, false, xpL6ItemStyle, 0x8},
    {42, fciPictureFmt, 0, false, xpImageStyle, 0x10E},
    {298, fciBckFmt, version7, false, xpImageStyle, 0x80},
    {314, fciBoxFmt, version7, false, xpImageStyle, 0x70},
    {330, fciShadow, version7, false, xpPictureShadow, 63},
    {106, fciLogFont, 0, true, xpTextStyle, 0x41},
    {122, fciTextFmt, 0, true, xpTextStyle, 0x3BE},
    {90, fciShadow, 0, true, xpTextShadow, 63},
    {234, fciBoxFmt, 0, false, xpBoxStyle, 0x3C},
    {250, fciBoxFmt, 0, false, xpBoxStyle, 0x3C},
    {266, fciBoxFmt, 0, false, xpBoxStyle, 0x3C},
    {282, fciBoxFmt, 0, false, xpBoxStyle, 0x3C},
    {186, fciBckFmt, 0, false, xpBoxStyle, 0x2},
    {202, fciShadow, 0, false, xpBoxShadow, 63},
};

/// The largest tag of an item's format records.
inline constexpr int lastSlotTag = 330;

/// Slot by tag, for the reader that meets every record of every item: -1 for none.
struct SlotsByTag
{
    signed char byTag[lastSlotTag + 1];
    constexpr SlotsByTag()
        : byTag()
    {
        for (signed char &slot : byTag)
            slot = -1;
        for (int slot = 0; slot < slotCount; ++slot)
            byTag[itemSlots[slot].tag] = static_cast<signed char>(slot);
    }
};
inline constexpr SlotsByTag slotsByTag{};

/// The slot whose record has `tag`; -1 for none.
constexpr int SlotOfTag(int tag)
{
    return tag >= 0 && tag <= lastSlotTag ? slotsByTag.byTag[tag] : -1;
}

/// Largest count a grid record may ask for: row and column halves of a cell key are signed
/// 16-bit values.
inline constexpr int maxGridCount = 32767;
/// Largest number of cells a stored grid may ask for; a layout has a handful.
inline constexpr int maxGridCells = 65536;

/// The style record of class `Style` that a property (or a value holding one) carries. The
/// layouts ask every item's property this for every box drawn, nearly always of one class: the
/// last class found to carry the record (per thread) is taken by its type alone, where the
/// run-time cast would walk the class tree. It is remembered only when the cast's answer is
/// the property's own XPropT part, as it then is for every object of that class.
template <class Style> Style *StyleOf(XObj *object)
{
    XProperty *property = object ? object->AsProperty() : nullptr;
    if (!property)
        return nullptr;
    thread_local const std::type_info *carrying = nullptr;
    const std::type_info *type = &typeid(*property);
    if (type == carrying)
        return static_cast<Style *>(static_cast<XPropT<Style> *>(property));
    const Style *record = XPropT<Style>::recordOf(*property);
    if (record && record == static_cast<const Style *>(static_cast<XPropT<Style> *>(property)))
        carrying = type;
    return const_cast<Style *>(record);
}
template <class Style> Style *StyleOf(const XVariant &value)
{
    return StyleOf<Style>(value.GetObject());
}

} // namespace kvx::l6records
