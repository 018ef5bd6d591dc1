// The record boxes of a multi-record box: their rectangles come from the head box, which
// places them in the first sub-box of its content layout; their edits go through it.

#include "Tessarin/Boxes/ZTMRBInnerBox.h"

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Elements/ElementHost.h"

namespace kvx {

namespace {

/// The first sub-box among the elements of `info`; null without one.
CZTSubBox *firstSubBoxOf(CZTBoxLayoutInfo *info)
{
    if (!info)
        return nullptr;
    for (CZTBoxElement *element : info->GetElementList())
        if (element && element->GetType() == zteSubBox)
            return static_cast<CZTSubBox *>(element);
    return nullptr;
}

} // namespace

CDRect CZTBoxRects::GetFirstSubBoxRect() const
{
    // The owner rectangle: in the chart's coordinates, where the hit tests, the drop rules and
    // the selection frame compare it with points and boxes (the draw rectangle lies in the
    // box's own coordinates).
    CZTSubBox *subBox = firstSubBoxOf(m_box.shownLayout());
    CDRect rect;
    if (!subBox || !subBox->GetOwnerRect(rect))
        return {};
    return rect;
}

CDRect CZTBoxRects::GetMRBChildRect(const CZTMRBInnerBox *record) const
{
    CZTSubBox *subBox = record ? firstSubBoxOf(m_box.shownLayout()) : nullptr;
    if (!subBox)
        return {};
    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    m_box.GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    CDPoint origin = m_box.shownLayout()->GetCellOrigin(subBox, boxPos, textPos, boxSize);
    const CDPoint offset = static_cast<const CZTBox *>(record)->layoutRect().TopLeft();
    origin.x += offset.x;
    origin.y += offset.y;
    return {origin, record->m_innerSize};
}

CDPoint CZTMRBInnerBox::GetPosition()
{
    return m_head ? m_head->Rects().GetMRBChildRect(this).TopLeft() : CDPoint();
}

CDRect CZTMRBInnerBox::GetRect(bool logical) const
{
    const CDRect rect = m_head ? m_head->Rects().GetMRBChildRect(this) : CDRect();
    const IElementHost *chart = GetChart();
    return logical && chart ? chart->ABStoLP(rect) : rect;
}

void CZTMRBInnerBox::GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                                           CDSize &textSize) const
{
    if (!m_head)
        return;
    const CDRect rect = m_head->Rects().GetMRBChildRect(this);
    boxPos = textPos = rect.TopLeft();
    boxSize = textSize = rect.Size();
}

bool CZTMRBInnerBox::DeleteChild(CZTGroupBox *child)
{
    if (CZTBox::DeleteChild(child))
        return true;
    return m_head && m_head->DeleteChild(child);
}

} // namespace kvx
