#include "Corvalin/Drawings/DrawingAccess.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"

namespace kvx::drawing_access {

int DrawingAnswer(XObj *object, XPtr<CDrawing> *out)
{
    if (!object)
        return -1;
    CDrawing *drawing = CDrawing::Of(object);
    XPtr<CDrawing> local;
    XPtr<CDrawing> &target = out ? *out : local;
    target = XPtr<CDrawing>(drawing);
    return drawing ? drawing->GetId() : -1;
}

int CreateDrawing(CDataUnknown *holder, int classId, XPtr<CDrawing> *out, int id)
{
    if (out)
        out->Release();
    CProjectServices *project = ProjectOf(holder);
    if (!project)
        return -1;
    CDoingScope step(&project->Project());
    if (id == -1)
        id = project->Factory().NextId(classId);
    XPtr<CDataUnknown> made = project->Factory().CreateObject(holder, classId, id, nullptr);
    if (!made)
        return -1;
    return DrawingAnswer(static_cast<XDataUnknown *>(made.Get()), out);
}

} // namespace kvx::drawing_access
