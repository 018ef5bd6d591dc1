#include "ZentrelClient/Texts/BatchStrings.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace bt = nmBatchText;

const zt::platform::StringTableRegistration batchStringsRegistration(
    kClientStringTable,
    {
        {bt::kNoPublishers, "Zentrel publishers failed to initialize properly or none found"},
        {bt::kInputFileNotFound, "Could not find input file %s"},
        {bt::kRefreshFailed, "Failed to refresh file %s"},
        {bt::kNotBuilt, "%1 is not available on this system yet (%2): nothing was done."},
        {bt::kTaskNotFound, "There is no stored task %1 in the task database %2."},
        {bt::kTaskWithoutPaths, "The stored task %1 names no chart file: nothing was done."},
        {bt::kTaskDatabaseDamaged,
         "The task database %1 cannot be read (%2). It was left as it is."},
        {bt::kTaskDatabaseNotMade, "The task database %1 could not be made: %2."},
        {bt::kNoDataSource, "%1 has no data source to refresh from."},
        {bt::kRefreshSaveFailed, "The refreshed chart could not be saved as %1."},
        {bt::kPdfWithoutFile,
         "A print to the printer PDF needs the file to write after the driver word: %1 was "
         "not printed."},
        {bt::kPrintFileKept, "%1 already exists and was kept: give -y to replace it."},
        {bt::kPrintFileNotWritable,
         "%1 cannot be written (its folder is missing or read-only): %2 was not printed."},
        {bt::kBatchLineRefused, "The command line was not understood: nothing was done."},
        {bt::kWhatImport, "Importing a data file"},
        {bt::kWhatRefresh, "Refreshing a chart from its data source"},
        {bt::kWhatExport, "Exporting chart data"},
        {bt::kWhatPublish, "Publishing to this target"},
        {bt::kWhatTemplate, "Applying a chart template to a chart as it opens"},
    });

} // namespace

QString nmBatchText::batchString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
