#pragma once
// The texts of "Define Fields", its field table and "Predefined Fields", kept in the common
// controls library's string table (nmWidgoraText::widgoraString reads them).

#include <cstdint>

namespace kvx::nmDefineFieldsText {

// The dialogs' captions and buttons.
inline constexpr std::uint32_t kCaption = 58000;          ///< "Define Fields"
inline constexpr std::uint32_t kAdd = 58001;
inline constexpr std::uint32_t kAddMapped = 58002;
inline constexpr std::uint32_t kAddSmart = 58003;
inline constexpr std::uint32_t kDelete = 58004;
inline constexpr std::uint32_t kPredefined = 58005;
inline constexpr std::uint32_t kDuplicates = 58006;
/// The key of the duplicates in alternate-reporting mode.
inline constexpr std::uint32_t kAltReportsTo = 62189;
inline constexpr std::uint32_t kApply = 58007;
inline constexpr std::uint32_t kOk = 58008;
inline constexpr std::uint32_t kCancel = 58009;
inline constexpr std::uint32_t kPredefinedCaption = 58010; ///< "Predefined Fields"
inline constexpr std::uint32_t kPredefinedAdd = 58011;
inline constexpr std::uint32_t kPredefinedClose = 58012;

// The table's column titles.
inline constexpr std::uint32_t kNameColumn = 5260;
inline constexpr std::uint32_t kTypeColumn = 5402;
inline constexpr std::uint32_t kCategoryColumn = 5403;
inline constexpr std::uint32_t kHyperlinkColumn = 5404;
inline constexpr std::uint32_t kFormatColumn = 5169;
inline constexpr std::uint32_t kOptionsColumn = 5454;
inline constexpr std::uint32_t kFormulaType = 5164;

// Questions and messages.
inline constexpr std::uint32_t kDeleteQuestion = 5181;
inline constexpr std::uint32_t kNameNotUnique = 5186;
inline constexpr std::uint32_t kNameEmpty = 5201;
inline constexpr std::uint32_t kMappedTypeChange = 5068;
inline constexpr std::uint32_t kKeyTypeRemoves = 5070;
inline constexpr std::uint32_t kKeyTypeEntries = 5176;
inline constexpr std::uint32_t kTypeChangeInvalidates = 5411;
inline constexpr std::uint32_t kDefinitionsLocked = 5194;
inline constexpr std::uint32_t kPercentPatterns = 5187;

// Tooltips of the format and options cells.
inline constexpr std::uint32_t kTipPrimaryMail = 5182;
inline constexpr std::uint32_t kTipName = 5048;
inline constexpr std::uint32_t kTipMoney = 5046;
inline constexpr std::uint32_t kTipPercent = 5047;
inline constexpr std::uint32_t kTipNumber = 5045;
inline constexpr std::uint32_t kTipDate = 5049;
inline constexpr std::uint32_t kTipSmart = 5219;
inline constexpr std::uint32_t kTipFormula = 5050;
inline constexpr std::uint32_t kTipMap = 5114;
inline constexpr std::uint32_t kTipOptions = 5221;

// "Predefined Fields": its columns and the catalogue reader's messages (the reader's own
// numbers are the Mapping dialogs' in this table, so they take ids of this block).
inline constexpr std::uint32_t kFieldNameColumn = 5415;
inline constexpr std::uint32_t kFieldTypeColumn = 5205;
inline constexpr std::uint32_t kFieldCategoryColumn = 5406;
inline constexpr std::uint32_t kCatalogueNotLoaded = 58020;
inline constexpr std::uint32_t kCatalogueNoRoot = 58021;
inline constexpr std::uint32_t kCatalogueError = 58022;
inline constexpr std::uint32_t kCatalogueEntryError = 58023;

// "E-mail Format", the primary e-mail choice.
inline constexpr std::uint32_t kPrimaryMailCaption = 73400;
inline constexpr std::uint32_t kPrimaryMailLabel = 73401;

// The format of a number, money or percentage field.
inline constexpr std::uint32_t kNumberFormatCaption = 73402;
inline constexpr std::uint32_t kMoneyFormatCaption = 73403;
inline constexpr std::uint32_t kPercentFormatCaption = 73404;
inline constexpr std::uint32_t kDecimalsLabel = 73405;
inline constexpr std::uint32_t kThousandsLabel = 73406;
inline constexpr std::uint32_t kSymbolLabel = 73407;
inline constexpr std::uint32_t kNegativeLabel = 73408;

// The formula of a field.
inline constexpr std::uint32_t kDuplicateKeyFormula = 5053;
inline constexpr std::uint32_t kFormulaCaption = 78000;
inline constexpr std::uint32_t kFormulaFunctionLabel = 78001;
inline constexpr std::uint32_t kFormulaRangeLabel = 78002;
inline constexpr std::uint32_t kFormulaLineLabel = 78003;
inline constexpr std::uint32_t kFormulaNoField = 78004;

} // namespace kvx::nmDefineFieldsText
