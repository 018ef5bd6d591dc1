#include "ZentrelClient/App/CommandsNotBuilt.h"

#include "Panovex/Resources/CommandIds.h"

#include <iterator>

namespace kvx {
namespace {

// A plain array: a deduced std::array of this many rows is past some compilers' limits.
constexpr SCommandNotBuilt kCommandsNotBuilt[] = {
    SCommandNotBuilt{nmCommand::kRefreshProperties, "the refresh-properties dialog"},
    SCommandNotBuilt{nmCommand::kFilePrintSetup, "the printer setup (the application menu)"},
    SCommandNotBuilt{nmCommand::kImportWizard, "Import Data Wizard (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kBoxDesign, "Box Design (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kBoxFormat, "Box Format (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kPublishPowerPoint, "PowerPoint (the application menu)"},
    SCommandNotBuilt{nmCommand::kPublishWord, "Word (the application menu)"},
    SCommandNotBuilt{nmCommand::kPublishHtml, "HTML (the application menu)"},
    SCommandNotBuilt{nmCommand::kPublishPdf, "PDF (the application menu)"},
    SCommandNotBuilt{nmCommand::kPublishPrinter, "Printer (the application menu)"},
    SCommandNotBuilt{nmCommand::kPublishImage, "Publish to Image (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kImportData, "Import Data (the application menu)"},
    SCommandNotBuilt{nmCommand::kAddBox, "Add Box (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kPublishToMenu, "Publish To (the application menu)"},
    SCommandNotBuilt{nmCommand::kCompareViews, "Compare Views (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kPublishPlugIn, "Zentrel Plug-in (the application menu)"},
    SCommandNotBuilt{nmCommand::kFormatPainter, "Format Painter (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kScheduler, "Scheduler (the ribbon's Data tab)"},
    SCommandNotBuilt{nmCommand::kPublisher, "Publish (the ribbon's Home tab)"},
    SCommandNotBuilt{nmCommand::kConsolidation, "Consolidation (the ribbon's Data tab)"},
    SCommandNotBuilt{nmCommand::kCompareCharts, "Compare Charts (the ribbon's Data tab)"},
    SCommandNotBuilt{nmCommand::kPushData, "Push Data (the ribbon's Data tab)"},
    SCommandNotBuilt{nmCommand::kSendToNimbrel,
                     "Send to Zentrel Nimbrel (a command picture of its own)"},
    SCommandNotBuilt{nmCommand::kWindowCascade, "Cascade (the ribbon's View tab)"},
    SCommandNotBuilt{nmCommand::kShowStatusBar, "Status Bar (the ribbon's View tab)"},
};

} // namespace

std::span<const SCommandNotBuilt> commandsNotBuilt()
{
    return kCommandsNotBuilt;
}

} // namespace kvx
