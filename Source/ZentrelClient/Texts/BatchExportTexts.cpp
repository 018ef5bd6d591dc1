#include "ZentrelClient/Texts/BatchExportTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace et = nmBatchExportText;

const zt::platform::StringTableRegistration batchExportTextsRegistration(
    kClientStringTable,
    {
        {et::kFormatNotBuilt,
         "Exporting a chart into %1 is not available on this system yet (%2): nothing was "
         "written."},
        {et::kWriteModeNotBuilt,
         "Writing an export into an existing file (write mode %1) is not available on this "
         "system yet (%2): nothing was written."},
        {et::kNoTableDefinition,
         "The stored task %1 holds no table of fields to export: %2 was not written."},
        {et::kTargetKept, "%1 already exists and was kept: give -y to replace it."},
        {et::kTargetNotWritable,
         "%1 cannot be written (its folder is missing or read-only): %2 was not exported."},
        {et::kExportFailed, "%2 could not be exported into %1: nothing was written."},
        {et::kNothingToExport, "%1 has no boxes to export: nothing was written."},
        {et::kNoTarget, "The stored task %1 names no file to export into: nothing was done."},
    });

} // namespace

QString nmBatchExportText::batchExportString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
