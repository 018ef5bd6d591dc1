#pragma once

// The drawing as the chart's and the sub-chart's operations hand it out: an object answered as
// a drawing, and the creation of a drawing under a holder as one undo step.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class CDrawing;

namespace drawing_access {

/// `object` as a drawing into `out`: its id when it is one (with a reference in `out`), -1 and
/// a null `out` when it is not. A null object answers -1 and leaves `out` untouched.
int DrawingAnswer(XObj *object, XPtr<CDrawing> *out);

/// Makes an object of `classId` under `holder` in one undo step (id -1: the factory's next id
/// for the class) and answers it as a drawing: its id, or -1 when nothing was made or what
/// was made is no drawing.
int CreateDrawing(CDataUnknown *holder, int classId, XPtr<CDrawing> *out, int id);

} // namespace drawing_access
} // namespace kvx
