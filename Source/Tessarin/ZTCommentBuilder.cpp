#include "Tessarin/ZTCommentBuilder.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTComment.h"

namespace kvx {

int CZTCommentBuilder::Build(CTessarin &chart)
{
    auto *model = dynamic_cast<CChart *>(chart.GetXChart());
    if (!model)
        return 0;
    int made = 0;
    for (CDataUnknown *object : model->BoundDrawings()) {
        auto *drawing = dynamic_cast<CDrawing *>(object);
        if (!drawing || drawing->Type() != CDrawing::typeComment)
            continue;
        if (drawing->BindingKind() != CDrawing::bindBox || chart.FindComment(drawing))
            continue; // a comment belongs to a position
        chart.GetFreeObjList().AddTail(new CZTComment(drawing, &chart));
        ++made;
    }
    return made;
}

} // namespace kvx
