// The connector label: sized by its text around the origin, then centred on the reporting
// line into its box, leaning towards the box. The segment is found through the chart (a map
// made once per placing pass, see CTessarin::PlaceLineLabels), not by a walk per label.

#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/LabelMeasure.h"
#include "Tessarin/RichText/RichHelper.h"

#include <cmath>

namespace kvx {

void CZTLineLabel::measuredSize(const QString &text, const CTextStyle &style, CDSize &size)
{
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    if (m_measure && m_measure->Find(text, style, dpi, size))
        return;
    zt::platform::Size pixels{0, 0};
    CRichHelper::GetRTFSize(style, text, zt::platform::Size{0, 0}, pixels);
    size.cx = dpi.cx > 0 ? double(pixels.cx) / dpi.cx : 0.0;
    size.cy = dpi.cy > 0 ? double(pixels.cy) / dpi.cy : 0.0;
    if (!m_measure)
        m_measure = std::make_shared<CLabelMeasure>();
    m_measure->Note(text, style, dpi, size);
}

void CZTLineLabel::LayoutLabelSize()
{
    CDRect inner(0, 0, 0, 0);
    QString text;
    GetViewString(text);
    if (text.isEmpty()) {
        inner.right = emptyWidth;
        inner.bottom = emptyHeight;
    } else {
        CTextStyle style(0);
        if (XChDrawing *drawing = GetXDrawing())
            drawing->GetTextStyle(style);
        CDSize measured;
        measuredSize(text, style, measured);
        const double width = measured.cx, height = measured.cy;
        inner.right = width > minWidth ? width : minWidth;
        inner.bottom = height > minHeight ? height : minHeight;
    }
    inner.OffsetRect(-inner.right / 2, -inner.bottom / 2);
    // The edit rectangle path builds outline (text margin, shape and border) and draw
    // rectangle (shadow) from the inner one, with no growth and no offset.
    CZTFreeObjBox::SetEditRect(nullptr, inner, false);
}

void CZTLineLabel::Layout()
{
    LayoutLabelSize();
    if (IsEnableOffset())
        Offset(GetObjOffset(GetChart()));
}

CDPoint CZTLineLabel::GetSegmentLabelPoint(const CDPoint &a, const CDPoint &b)
{
    const bool horizontal = std::fabs(a.y - b.y) < straightEps;
    const double length = horizontal ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
    const CDRect outline = GetExtRect();
    const double extent = horizontal ? outline.Width() : outline.Height();
    double gap = endGap;
    if (extent + endGap + extraRoom > length) {
        if (extent >= length)
            return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2); // it does not fit: the middle
        gap = shortShare * (length - extent);
    }
    if (horizontal) {
        const double side = a.x < b.x ? -1.0 : 1.0;
        return CDPoint(b.x + side * (extent / 2 + gap), a.y);
    }
    const double side = a.y < b.y ? -1.0 : 1.0;
    return CDPoint(a.x, b.y + side * (extent / 2 + gap));
}

CDPoint CZTLineLabel::GetObjOffset(IElementHost *chart)
{
    m_hidden = false;
    CDPoint centre(0, 0);
    XPtr<XObj> anchor;
    CDrawingStyleReaders::Anchor(GetXDrawing(), &anchor);
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    CZTGroupBox *node = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (box && box->IsMRBInnerBox()) // an inner record box: the line leads into its head
        if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
            box = head;
    CZTGroupBox *parent = box ? box->GetParent() : nullptr;
    XChPosition *record = box ? box->GetRecord() : nullptr;
    CZTConnectorSegment *segment =
        parent && record ? chart->LineLabels().FindConnectorLabelSegment(parent, record->GetID())
                         : nullptr;
    if (segment) {
        m_hidden = !chart->Flags().GetShowHiddenLinesFlag() && segment->IsHidden();
        centre = GetSegmentLabelPoint(segment->GetStart(), segment->GetEnd());
    }
    const CDPoint now = GetExtRect().CenterPoint();
    return CDPoint(centre.x - now.x, centre.y - now.y);
}

void CZTLineLabel::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (m_hidden)
        return;
    CZTFreeObjBox::Render(graphics, viewInfo);
}

CElHitTestInfo *CZTLineLabel::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                                  CViewInfo *viewInfo)
{
    (void)point;
    (void)viewInfo;
    return new CElHitTestInfo(type == htBody ? htText : type);
}

} // namespace kvx
