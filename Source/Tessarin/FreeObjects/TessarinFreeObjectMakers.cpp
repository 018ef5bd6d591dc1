#include "Tessarin/FreeObjects/TessarinFreeObjectMakers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

namespace kvx {

CZTFreeObj *NewChartLegend(CDrawing *drawing, IElementHost *chart, bool masterPage)
{
    return new CZTLegend(drawing, chart, masterPage);
}

CZTFreeObj *NewChartComment(CDrawing *drawing, IElementHost *chart)
{
    return new CZTComment(drawing, chart);
}

int ExecuteDrawingStyleChange(CDrawing *drawing, XProperty &change)
{
    XObj *target = drawing ? static_cast<XDataUnknown *>(drawing) : nullptr;
    XProject *project = target ? XGetProject(target) : nullptr;
    if (!project)
        return -1;
    return project->ExecuteCommand(XCommand(target, &change));
}

} // namespace kvx
