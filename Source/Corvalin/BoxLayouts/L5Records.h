#pragma once

// The stored records of the version 5 layout objects, each described once: the tags of the
// layout, its cells, rows, items and grid lines, the limits a stored grid must keep and the
// ids that name no place. Private to the version 5 layout sources.

#include "Smorvale/Model/XLayout5.h"

namespace kvx::l5records {

// Layout fields, in writing order.
enum : int {
    tagTopMargin = 24,
    tagLeftMargin = 40,
    tagRightMargin = 56,
    tagBottomMargin = 72,
    tagRowCount = 82,    ///< 16-bit
    tagColumnCount = 98, ///< 16-bit
    tagSettingA = 112,   ///< byte
    tagSettingB = 128,
    tagSettingC = 144,
};

// Label fields.
enum : int {
    tagLabelFirstLine = 42,
    tagLabelSecondLine = 58,
    tagLabelFont = 90,
    tagLabelTextFormat = 106,
    tagLabelShadow = 74,
    tagLabelText = 115,
    tagLabelSize = 185,
    tagLabelPictureRecord = 154,
    tagLabelPictureNumber = 164,
    tagLabelFlags = 132,
};

// Field item fields.
enum : int {
    tagFieldDef = 74,
    tagFieldFirstLine = 42,
    tagFieldSecondLine = 58,
    tagFieldSize = 137,
    tagFieldPictureRecord = 106,
    tagFieldPictureNumber = 116,
    tagFieldFlags = 84,
};

/// The weight of an item of a proportional row (byte), labels and fields alike.
inline constexpr int tagItemWeight = 16;
/// The proportional flag of an items row (byte).
inline constexpr int tagRowProportional = 16;
/// The line record of a separator or grid line.
inline constexpr int tagLineRecord = 26;
/// The on flag of a grid line (byte).
inline constexpr int tagLineOn = 16;

/// Largest row or column count: the halves of a key are signed 16-bit values.
inline constexpr int maxL5GridCount = 32767;
/// Largest number of body cells a layout may hold; a stored count asking for more is refused
/// (a crafted file could otherwise ask for 32767 x 32767 cells).
inline constexpr int maxL5GridCells = 65536;

/// The id of a placeholder row or item.
inline constexpr int placeholderId = 0x7FFF;
/// The key of a free-standing template made by the layout's create operations.
inline constexpr int templateKey = kvxls::Key5(0x7FFF, 0x7FFF);

/// Rows of the header and footer bands.
inline constexpr int headerRow = -2;
inline constexpr int footerRow = -1;

/// The caption flag of a field item and the other bits an item's flags word keeps.
inline constexpr unsigned captionFlag = 0x4000;
inline constexpr unsigned itemFlagsMask = 0x77FF;

/// A size pair differs when the difference times 144 exceeds this.
inline constexpr double sizeTolerance = 1.1920928955078125e-07;

} // namespace kvx::l5records
