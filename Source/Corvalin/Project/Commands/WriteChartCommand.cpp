#include "Corvalin/Project/Commands/WriteChartCommand.h"

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/AccessFilter/XAccessFilter.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

void CWriteChartCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    const XVariant &value = context.Value();
    XPtr<XDataWriter> writer(value.GetKind() == xvObject ? value.GetObject() : nullptr);
    int code = prNoReaderOrWriter;
    // The host's main window is disabled while the chart is written, and enabled again
    // whatever happens.
    XIFHolder *holder = project.GetHolder();
    XNotify *notify = holder ? holder->getNotify() : nullptr;
    try {
        if (notify)
            notify->EnableMainWindow(false);
        sm::XAccessFilter *filter = project.Document().GetAccessFilter();
        if (writer && filter)
            code = filter->SaveChart(writer.Get());
        if (!IsCommandError(code))
            code = prSaved;
        project.SetResult(code, true);
    } catch (...) {
        // A save that did not end is no success.
        project.SetResult(prSaveAborted, true);
    }
    if (notify) {
        try {
            notify->EnableMainWindow(true);
        } catch (...) {
            // the save's result stands; the host's failure to re-enable is its own
        }
    }
}

} // namespace kvx
