#pragma once
// The texts of the value-mapping dialogs (the field's Mapping dialog, its grid, its imports and
// the Define Fields list that opens it), registered under the library's name ("Widgora").

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmValueMapText {

inline constexpr std::uint32_t kMappingCaption = 5442;
inline constexpr std::uint32_t kImportCaption = 5443;
inline constexpr std::uint32_t kChartImportCaption = 5445;
inline constexpr std::uint32_t kValueHeader = 5062;
inline constexpr std::uint32_t kMapsToHeader = 5063;
inline constexpr std::uint32_t kDefaultHeader = 5065;
inline constexpr std::uint32_t kSelectPicture = 5054;
inline constexpr std::uint32_t kWorkbookFilter = 5066;
inline constexpr std::uint32_t kCannotFormat = 5069;
inline constexpr std::uint32_t kInvalidPicture = 5081;
inline constexpr std::uint32_t kValueUnique = 5115;
inline constexpr std::uint32_t kValueEmpty = 5148;
inline constexpr std::uint32_t kDeleteValue = 5149;
inline constexpr std::uint32_t kMoveUpTip = 5177;
inline constexpr std::uint32_t kMoveDownTip = 5178;
inline constexpr std::uint32_t kSelectSymbol = 5216;
inline constexpr std::uint32_t kPictureFilter = 5349;

// The controls' texts.
inline constexpr std::uint32_t kMapUsing = 56000;
inline constexpr std::uint32_t kMatchCase = 56001;
inline constexpr std::uint32_t kAdd = 56002;
inline constexpr std::uint32_t kDelete = 56003;
inline constexpr std::uint32_t kImportButton = 56004;
inline constexpr std::uint32_t kExportButton = 56005;
inline constexpr std::uint32_t kUseSymbol = 56006;
inline constexpr std::uint32_t kFromWorkbook = 56007;
inline constexpr std::uint32_t kFromChart = 56008;
inline constexpr std::uint32_t kDeleteExisting = 56009;
inline constexpr std::uint32_t kIgnoreFirstRow = 56010;
inline constexpr std::uint32_t kReplaceDuplicates = 56011;
inline constexpr std::uint32_t kDataSection = 56012;
inline constexpr std::uint32_t kChooseMappedField = 56013;
inline constexpr std::uint32_t kPreview = 56014;
inline constexpr std::uint32_t kImportDefault = 56015;
/// The workbook that cannot be read (%1 the file, %2 why) and one that cannot be written.
inline constexpr std::uint32_t kWorkbookUnreadable = 56016;
inline constexpr std::uint32_t kWorkbookUnwritable = 56017;
/// The export's filter: only the newer workbook is written.
inline constexpr std::uint32_t kExportFilter = 56018;
// The Define Fields list.
inline constexpr std::uint32_t kDefineFieldsCaption = 56020;
inline constexpr std::uint32_t kAddMappedField = 56021;
inline constexpr std::uint32_t kMappingButton = 56022;
inline constexpr std::uint32_t kMappedFieldName = 56023;
inline constexpr std::uint32_t kFieldsLabel = 56024;
inline constexpr std::uint32_t kMappedMark = 56025;

/// A text of the value-mapping dialogs; empty for an id they do not have.
QString valueMapString(std::uint32_t id);

} // namespace kvx::nmValueMapText
