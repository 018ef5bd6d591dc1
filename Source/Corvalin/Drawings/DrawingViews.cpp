// How the chart library reads a drawing: its property kinds as typed styles (the look, the date
// format and the picture settings), its chart, the table or legend it holds and its picture.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChChart.h"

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

XChart *CDrawing::GetChart()
{
    for (CDataUnknown *up = GetHolder(); up; up = up->GetHolder()) {
        if (up->GetClassId() == ciChart)
            return dynamic_cast<XChart *>(up);
    }
    return nullptr;
}

XChDrawingTable *CDrawing::GetTable() const
{
    return Table();
}

XChDrawingLegend *CDrawing::GetLegend() const
{
    return Legend();
}

bool CDrawing::GetPicture(XPtr<kvxpu::IPUPicture> &out) const
{
    out = XPtr<kvxpu::IPUPicture>(
        m_type == typePicture ? dynamic_cast<kvxpu::IPUPicture *>(m_picture.Get()) : nullptr);
    return out.Get() != nullptr;
}

} // namespace kvx
