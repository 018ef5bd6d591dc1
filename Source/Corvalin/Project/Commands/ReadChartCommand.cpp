#include "Corvalin/Project/Commands/ReadChartCommand.h"

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/AccessFilter/XAccessFilter.h"
#include "Smorvale/Model/XDataReader.h"

namespace kvx {

void CReadChartCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    const XVariant &value = context.Value();
    XPtr<XDataReader> reader(value.GetKind() == xvObject ? value.GetObject() : nullptr);
    sm::XAccessFilter *filter = project.Document().GetAccessFilter();
    int code = prNoReaderOrWriter;
    if (reader && filter)
        code = filter->ReadChart(reader.Get());
    project.SetResult(IsCommandError(code) ? code : prOk, true);
}

} // namespace kvx
