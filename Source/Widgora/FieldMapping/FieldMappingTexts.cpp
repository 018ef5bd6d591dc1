#include "Widgora/FieldMapping/FieldMappingTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmFieldMappingText {
namespace {

const zt::platform::StringTableRegistration fieldMappingTexts(nmWidgoraText::kLibrary, {
    {kMapOneField, "You must map at least one field in order to apply a template"},
    {kIncompatibleTypes,
     "This template cannot be applied because your field mappings include incompatible field "
     "types"},
    {kCaption, "Field Mapping"},
    {kMapFieldsCaption, "Map Fields"},
    {kUnmappedFields, "Unmapped Fields"},
    {kMapsTo, "Maps To"},
    {kProjectField, "Project Field"},
    {kDragHint, "Use drag & drop to map, add or exclude fields from the template to the defined "
                "fields in your chart."},
    {kDragHintProject, "Use drag & drop to map, add or exclude fields from the project to the "
                       "defined fields in your chart."},
    {kCopyDependantFields,
     "Formula is dependant on other unmapped fields. Click OK to copy dependant fields."},
    {kRemoveDependantFormulas, "One or more formulas are dependant on the selected field. Click "
                               "OK to remove dependant formulas."},
    {kElementsUseField,
     "Elements in your chart such as directories and profiles use this field,\nremoving this "
     "field from your chart will also remove it from these elements.\nAre you sure you want to "
     "remove this field?"},
    {kMapFieldsQuestionCaption, "Map Fields"},
    {kClearsChangeList, "This action will clear the change list in the 'Track Changes' panel.\n\n"
                        "Pressing OK will accept all changes and turn off Track Changes."},
    {kBackupNotMade, "The backup of the chart could not be made. No field was added and the "
                     "change list in the 'Track Changes' panel is kept."},
});

} // namespace

QString fieldAssignString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmFieldMappingText
