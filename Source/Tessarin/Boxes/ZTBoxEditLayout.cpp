// Laying a box out again while it is edited in place: every field name shown while editing
// lasts, room for the field whose editor is open, and the normal layout afterwards. The box
// stays where the user sees it, and the view repaints what it painted before and after.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ZTEditView.h"

namespace kvx {

namespace {

/// How far the painted areas are grown before they are repainted (device pixels).
constexpr int editRepaintMargin = 2;

/// A fresh request for one box's fields, its elements kept: `wholeBox` redoes every part.
void prepareEditRequest(CLayoutInfo &request, bool wholeBox)
{
    request.m_clearBoxElements = false;
    if (wholeBox)
        request.m_scopeMask = CLayoutInfo::scEditOneBox;
}

/// Repaints `after` and then `before` (chart inches) in `view`, each grown by the margin, in
/// one batch; nothing without a view.
void repaintEdited(IZTEditView *view, const CDRect &after, const CDRect &before)
{
    if (!view)
        return;
    CZTEditViewBatch batch(view);
    for (const CDRect *rect : {&after, &before}) {
        zt::platform::Rect device = view->ABStoDP(*rect);
        device.left -= editRepaintMargin;
        device.top -= editRepaintMargin;
        device.right += editRepaintMargin;
        device.bottom += editRepaintMargin;
        view->InvalidateRect(device, true);
    }
}

/// The box grew or moved without a layout run: the chart's spatial index takes where it
/// stands again.
void forgetEditedPlace(CZTBox &box)
{
    if (IElementHost *chart = box.GetChart())
        chart->HitTestBoxMoved(box);
}

} // namespace

CDSize CZTBox::editTextSize(bool begin)
{
    if (!begin && m_editOpen)
        return m_editTextSize;
    // The area the fields were laid out in: inside the outline and the margins, the symbol
    // row counted in (as the sizing after adjustment measures it), so that an edit that ends
    // gives the box the size it had.
    m_editTextSize = GetInnerRect(nullptr).Size();
    m_editPosition = m_point;
    m_editOpen = true;
    return m_editTextSize;
}

void CZTBox::editEnd()
{
    m_point = m_editPosition;
    m_editOpen = false;
}

void CZTBox::editResize()
{
    const CDRect outer = GetOuterRect(CDRect(0, 0, m_innerSize.cx, m_innerSize.cy));
    const double bands =
        m_layoutInfo ? m_layoutInfo->GetAboveHeight() + m_layoutInfo->GetBelowHeight() : 0.0;
    m_outerSize = CDSize(outer.Width(), outer.Height() + bands);
    SetAdjustedSize(m_outerSize);
}

void CZTBox::SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element)
{
    (void)element;
    const CDRect before = GetDrawRect();
    const double widthBefore = m_adjustedSize.cx;
    CDSize size = editTextSize(begin);

    CLayoutInfo request;
    prepareEditRequest(request, true);
    request.m_showNames = begin;
    FieldsLayout(&request, size, nullptr, nullptr);
    if (!begin) {
        IElementHost *chart = GetChart();
        PostFieldsLayout(size.cx, chart && chart->IsCondFormInUse());
    }
    editResize();

    if (begin)
        m_point.x -= (m_adjustedSize.cx - widthBefore) / 2.0;
    else
        editEnd();
    forgetEditedPlace(*this);
    repaintEdited(view, GetDrawRect(), before);
}

void CZTBox::SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect, bool begin,
                           kvxl6::ILSBoxLayout *layout)
{
    CDRect fieldBefore;
    if (field)
        field->GetEditRect(fieldBefore);
    const CDRect before = GetDrawRect();
    const double widthBefore = m_adjustedSize.cx;
    CDSize size = editTextSize(begin);

    CLayoutInfo request;
    prepareEditRequest(request, field == nullptr);
    request.m_editableField = field;
    request.m_editableRect = editRect;
    FieldsLayout(&request, size, layout, nullptr);
    editResize();

    if (field) {
        m_point.x -= (m_adjustedSize.cx - widthBefore) / 2.0;
        m_point.y -= fieldBefore.top - editRect.top;
    } else if (!begin) {
        editEnd();
    }
    forgetEditedPlace(*this);
    repaintEdited(view, GetDrawRect(), before);
}

void CZTMRBInnerBox::SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element)
{
    if (m_head)
        m_head->SetInitialLayout(view, begin, element);
}

void CZTMRBInnerBox::SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect,
                                   bool begin, kvxl6::ILSBoxLayout *layout)
{
    if (m_head)
        m_head->SetEditLayout(view, field, editRect, begin, layout);
}

} // namespace kvx
