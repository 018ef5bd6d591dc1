#include "Widgora/ValueMaps/ValueMapTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmValueMapText {
namespace {

const zt::platform::StringTableRegistration valueMapTexts(nmWidgoraText::kLibrary, {
    {kMappingCaption, "Mapping"},
    {kImportCaption, "Import"},
    {kChartImportCaption, "Import from chart"},
    {kValueHeader, "Value"},
    {kMapsToHeader, "Maps To"},
    {kDefaultHeader, "Default"},
    {kSelectPicture, "Select Picture"},
    {kWorkbookFilter, "Excel Workbook (*.xlsx)|*.xlsx|Excel 97-2003 Workbook (*.xls)|*.xls|"},
    {kExportFilter, "Excel Workbook (*.xlsx)|*.xlsx|"},
    {kCannotFormat, "Cannot format %s as %s"},
    {kInvalidPicture, "Invalid picture path or URL"},
    {kValueUnique, "Value must be unique"},
    {kValueEmpty, "Value cannot be empty"},
    {kDeleteValue, "Do you want to permanently delete this map value?"},
    {kMoveUpTip, "Move selected map item up"},
    {kMoveDownTip, "Move selected map item down"},
    {kSelectSymbol, "Select Symbol"},
    {kPictureFilter, "All Pictures|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.tiff;*.svg|"
                     "PNG (*.png)|*.png|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif|"
                     "Bitmap (*.bmp)|*.bmp|TIFF (*.tif;*.tiff)|*.tif;*.tiff|SVG (*.svg)|*.svg|"},
    {kMapUsing, "Map &using:"},
    {kMatchCase, "&Match Case"},
    {kAdd, "&Add"},
    {kDelete, "&Delete"},
    {kImportButton, "&Import..."},
    {kExportButton, "&Export..."},
    {kUseSymbol, "Use &Symbol"},
    {kFromWorkbook, "From &Excel File"},
    {kFromChart, "From &Chart"},
    {kDeleteExisting, "&Delete existing entries"},
    {kIgnoreFirstRow, "&Ignore first row"},
    {kReplaceDuplicates, "&Replace duplicate values"},
    {kDataSection, "Data"},
    {kChooseMappedField, "&Choose mapped field:"},
    {kPreview, "Preview:"},
    {kImportDefault, "&Import"},
    {kWorkbookUnreadable, "The workbook %1 could not be read: %2 Nothing was imported."},
    {kWorkbookUnwritable, "The workbook %1 could not be written: %2"},
    {kDefineFieldsCaption, "Define Fields"},
    {kAddMappedField, "Add &Mapped Field"},
    {kMappingButton, "Ma&pping..."},
    {kMappedFieldName, "Mapped Field"},
    {kFieldsLabel, "&Fields:"},
    {kMappedMark, "%1 (mapped)"},
});

} // namespace

QString valueMapString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmValueMapText
