#include "ZentrelClient/Texts/CondFormatTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace cft = nmCondFormatText;

const zt::platform::StringTableRegistration condFormatTextsRegistration(
    kClientStringTable,
    {
        {cft::kNamePattern, "CondForm%d"},
        {cft::kCopyPattern, "Copy(%d) of %s"},
        {cft::kFormatNotSet, "Format not set"},
        {cft::kTipAdd, "Add new conditional formatting"},
        {cft::kTipEdit, "Modify selected conditional formatting"},
        {cft::kTipDelete, "Delete selected conditional formatting"},
        {cft::kTipUp, "Move selected conditional formatting up"},
        {cft::kTipDown, "Move selected conditional formatting down"},
        {cft::kTipFormatBox, "Format box styles for selected conditional formatting"},
        {cft::kTipFormatFields, "Format box fields for selected conditional formatting"},
        {cft::kTipClear, "Clear selected conditional formatting"},
        {cft::kBoxFormat, "Box Format"},
        {cft::kStepName, "Conditional formatting"},
        {cft::kTipConnector, "Format connectors for selected conditional formatting"},
        {cft::kFieldFormat, "Field Format"},
        {cft::kConnectorFormat, "Connector Format"},
        {cft::kClearCaption, "Clear Format"},
        {cft::kBoxSheetCaption, "Conditional Formatting Box Properties"},
        {cft::kTipCopy, "Add copy of selected conditional formatting"},
        {cft::kAskDelete, "Are you sure you want to delete the selected condition? Any other "
                          "functionality that depends on the condition will also be affected."},
        {cft::kProfileCaption, "Profile Conditional Formatting"},
        {cft::kCaption, "Conditional Formatting"},
        {cft::kAdd, "&Add..."},
        {cft::kEdit, "&Edit..."},
        {cft::kCopy, "Co&py"},
        {cft::kDelete, "&Delete"},
        {cft::kFormatBox, "Format &Box"},
        {cft::kFormatFields, "Format &Fields"},
        {cft::kClearFormat, "&Clear Format"},
        {cft::kFormatConnector, "Format C&onnector"},
        {cft::kPreviewLabel, "Preview of format to use when the condition is true:"},
        {cft::kProfilesLabel, "Select the Profiles to show when the condition is true :"},
        {cft::kUp, "Move Up"},
        {cft::kDown, "Move Down"},
        {cft::kConnectorCaption, "Conditional Formatting Connector Properties"},
        {cft::kNotWritten,
         "The conditional formats could not be written: the chart is as it was."},
    });

} // namespace

QString condFormatString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
