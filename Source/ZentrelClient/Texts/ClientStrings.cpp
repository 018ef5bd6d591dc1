#include "ZentrelClient/Texts/ClientStrings.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration clientStringsRegistration(
    kClientStringTable,
    {
        {nmClientText::kCantOpenFile, "Can't open file: %s"},
        {nmClientText::kDamagedAtRecord,
         "%1 cannot be opened: the file is damaged at byte %2, in its record %3. The file was "
         "left as it is."},
        {nmClientText::kAlsoDamaged, "What else was found:"},
        {nmClientText::kOpenedDamaged,
         "%1 is damaged:\n%2\nThe chart was opened with what could be read and is marked as "
         "changed; the file was left as it is. Save the chart under another name to keep the "
         "file unchanged."},
        {nmClientText::kChartFilesFilter, "Zentrel Chart Files"},
        {nmClientText::kStoreTabOrder, "Store chart tab order"},
        {nmClientText::kOptimizeBranchStyle, "Optimize Branch Style"},
        {nmClientText::kAlreadyExists, " already exist.\nDo you want to replace it"},
        {nmClientText::kAppTitle, "Veltrane Zentrel"},
        {nmClientText::kFailedToCreateDoc, "Failed to create empty document."},
        {nmClientText::kNewModeNotAvailable,
         "This way of making a new chart is not available yet. No chart was made."},
        {nmClientText::kNoObjectServer,
         "Zentrel cannot be started for object embedding, automation or DDE: this system "
         "has no object server. Start it with a chart file instead."},
        {nmClientText::kConvertSaveFailed, "The converted chart could not be saved as %s."},
        {nmClientText::kConvertTargetKept,
         "%s already exists and was kept: give -y to replace it."},
        {nmClientText::kInsertChartTip, "Insert Chart"},
        {nmClientText::kImportNotAvailable,
         "Importing %1 is not available yet: only chart, template, viewer and XML chart files "
         "open. Nothing was opened."},
        {nmClientText::kInvalidName, "--invalid name--"},
        {nmClientText::kShowRulerStep, "Show Ruler"},
        {nmClientText::kHideRulerStep, "Hide Ruler"},
        {nmClientText::kNoPrinter,
         "No printer was found: %1 was not printed. Set up a printer, or name one with -pt."},
        {nmClientText::kPrinterNotFound, "The printer %1 was not found: %2 was not printed."},
        {nmClientText::kPrintFailed, "%1 was not printed."},
        {nmClientText::kNoFileToPrint, "No chart file was named to print: nothing was printed."},
        {nmClientText::kRecoveredCopies,
         "The last session ended before these charts were saved. Their changes were kept in "
         "these copies:\n%1"},
        {nmClientText::kRecoveredSuffix, " (recovered)"},
    });

} // namespace

QString clientString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kClientStringTable), id);
}

} // namespace kvx
