#include "Widgora/Texts/DefineFieldsTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmDefineFieldsText {
namespace {

const zt::platform::StringTableRegistration defineFieldsTexts(nmWidgoraText::kLibrary, {
    {kCaption, "Define Fields"},
    {kPrimaryMailCaption, "E-mail Format"},
    {kPrimaryMailLabel, "&Select Primary E-mail Address:"},
    {kNumberFormatCaption, "Number Format"},
    {kMoneyFormatCaption, "Money Format"},
    {kPercentFormatCaption, "Percentage Format"},
    {kDecimalsLabel, "&Decimal places:"},
    {kThousandsLabel, "&Use thousands separator"},
    {kSymbolLabel, "&Currency symbol:"},
    {kNegativeLabel, "&Negative numbers:"},
    {kDuplicateKeyFormula, "This field used as duplicate key and can't be formula at the same "
                           "time. Are you sure, you want to clear this field as duplicate key?"},
    {kFormulaCaption, "Formula of %1"},
    {kFormulaFunctionLabel, "&Function:"},
    {kFormulaRangeLabel, "&Range:"},
    {kFormulaLineLabel, "Field &%1:"},
    {kFormulaNoField, "(none)"},
    {kAdd, "&Add"},
    {kAddMapped, "Add &Mapped Field"},
    {kAddSmart, "Add &Smart Field"},
    {kDelete, "&Delete"},
    {kPredefined, "&Predefined..."},
    {kDuplicates, "D&uplicates..."},
    {kAltReportsTo, "AltReportsTo"},
    {kApply, "A&pply"},
    {kOk, "OK"},
    {kCancel, "Cancel"},
    {kPredefinedCaption, "Predefined Fields"},
    {kPredefinedAdd, "&Add"},
    {kPredefinedClose, "Close"},
    {kNameColumn, "Name"},
    {kTypeColumn, "Type"},
    {kCategoryColumn, "Category"},
    {kHyperlinkColumn, "Hyperlinked"},
    {kFormatColumn, "Format"},
    {kOptionsColumn, "Options"},
    {kFormulaType, "Formula"},
    {kDeleteQuestion, "Do you want to permanently delete this field?"},
    {kNameNotUnique, "Please enter a unique field name."},
    {kNameEmpty, "The field name can't be empty."},
    {kMappedTypeChange, "Changing the field type of a Mapped Field may result in removal of some or "
                        "all of the Mapping definitions. Do you want to continue?"},
    {kKeyTypeRemoves, "Changing field type to %1 will remove %2 field. Do you want to continue?"},
    {kKeyTypeEntries, "Changing the field type can remove some Map Table entries in %1. This field "
                      "is a key for %2 field. Do you want to continue?"},
    {kTypeChangeInvalidates, "Changing the field type may cause conditional formats, reports and "
                             "groups to become invalid. Do you want to continue?"},
    {kDefinitionsLocked, "The author of this chart has locked field definitions. Field "
                         "definitions cannot be added, deleted or modified."},
    {kPercentPatterns, "(1.1%)\t4\n-1.1%\t5\n1.1-%\t6\n1.1%-\t7\n-1.1 %\t8\n1.1 %-\t10\n"
                       "1.1- %\t13\n(1.1 %)\t15\n"},
    {kTipPrimaryMail, "Click here to select primary e-mail address"},
    {kTipName, "Click here to change name format"},
    {kTipMoney, "Click here to change money format"},
    {kTipPercent, "Click here to change percentage format"},
    {kTipNumber, "Click here to change number format"},
    {kTipDate, "Click here to change date format"},
    {kTipSmart, "Click here to change Smart Field properties"},
    {kTipFormula, "Click here to change formula properties"},
    {kTipMap, "Click here to change map properties"},
    {kTipOptions, "Click here to change Field options"},
    {kFieldNameColumn, "Field Name"},
    {kFieldTypeColumn, "Field Type"},
    {kFieldCategoryColumn, "Field Category"},
    {kCatalogueNotLoaded, "Failed during loading of xml file %1."},
    {kCatalogueNoRoot, "Failed during XML get_documentElement."},
    {kCatalogueError, "%1\r\nError=%2"},
    {kCatalogueEntryError, "Error while reading xml data:\r\nCode = %1\r\nCode meaning = %2\r\n"
                           "Source = %3\r\nDescription = %4"},
});

} // namespace
} // namespace kvx::nmDefineFieldsText
