// The chart's making of new drawings. It lives with the drawings: it picks how a new drawing is
// bound by the class of the object asked for, which only the drawings know.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingStyle.h"

namespace kvx {

namespace chart_drawings {

/// The document mode in which new drawings stay on the page whatever they are asked to bind.
constexpr int unboundDocumentMode = 2;

/// How a drawing is bound to `object`, by the object's class; bindNone for an object no
/// drawing can be bound to.
CDrawing::EBinding bindingKindOf(CDataUnknown *object)
{
    switch (object ? object->GetClassId() : 0) {
    case ciChart:
        return CDrawing::bindPage;
    case ciSubChart:
        return CDrawing::bindSubChart;
    case ciPosition:
        return CDrawing::bindBox;
    case ciDrawing:
        return CDrawing::bindDrawing;
    case ciAuxLine:
        return CDrawing::bindAuxLine;
    default:
        return CDrawing::bindNone;
    }
}

} // namespace chart_drawings

int CChart::AddDrawing(const NewDrawing &request)
{
    if (request.out)
        request.out->Release();
    CProjectServices *own = project();
    if (!own || IsDeleted())
        return -1;
    XObj *binding = own->Document().DocumentMode() == chart_drawings::unboundDocumentMode
                        ? nullptr
                        : request.binding;

    XPtr<CDataUnknown> keep(this);
    CDoingScope step(own);
    CDataFactory &factory = own->Factory();
    XPtr<CDataUnknown> made =
        factory.CreateObject(this, ciDrawing, factory.NextId(ciDrawing), nullptr);
    CDrawing *drawing = made ? made->AsDrawing() : nullptr;
    if (!drawing)
        return -1;
    // The binding goes through the drawing style, which checks that the object lies in this
    // chart; an object it refuses leaves the drawing on the page.
    CDataUnknown *bound = binding ? binding->AsDataUnknown() : nullptr;
    const CDrawing::EBinding kind = chart_drawings::bindingKindOf(bound);
    if (kind != CDrawing::bindNone) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
        style.m_anchorMode = kind;
        style.m_anchor = XPtr<XObj>(binding);
        drawing->SetProp(&style);
    }
    drawing->SetFieldValue(CDrawing::tagChildKind, &request.type, 0);
    if (request.out)
        *request.out = XPtr<CDrawing>(drawing);
    return drawing->GetId();
}

} // namespace kvx
