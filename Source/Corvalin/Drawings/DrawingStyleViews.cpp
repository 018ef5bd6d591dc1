// The drawing's property kinds as typed styles, the form in which the chart library reads a
// drawing's look, date format and picture settings.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

namespace kvx {

bool CDrawing::GetDrawingStyle(CDrawingStyle &style)
{
    return annot::FillTypedStyle<CDrawingStyleProp>(*this, style);
}

bool CDrawing::GetBoxStyle(CBoxStyle &style)
{
    return annot::FillTypedStyle<CBoxStyleProp>(*this, style);
}

bool CDrawing::GetBoxShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CBoxShadowProp>(*this, style);
}

bool CDrawing::GetLineStyle(CLineStyle &style)
{
    return annot::FillTypedStyle<CLineStyleProp>(*this, style);
}

bool CDrawing::GetLineShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CLineShadowProp>(*this, style);
}

bool CDrawing::GetTextStyle(CTextStyle &style)
{
    return annot::FillTypedStyle<CTextStyleProp>(*this, style);
}

bool CDrawing::GetTextShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CTextShadowProp>(*this, style);
}

bool CDrawing::GetPictureShadowStyle(CShadowStyle &style)
{
    return annot::FillTypedStyle<CPictureShadowProp>(*this, style);
}

bool CDrawing::GetImageStyle(CZtImageStyle &style)
{
    return annot::FillTypedStyle<CImageStyleProp>(*this, style);
}

bool CDrawing::GetDateTimeStyle(CDateTimeStyle &style)
{
    return annot::FillTypedStyle<CDateTimeStyleProp>(*this, style);
}

} // namespace kvx
