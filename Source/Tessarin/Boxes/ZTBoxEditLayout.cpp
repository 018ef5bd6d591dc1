// CZTBoxEditLayout: laying a box out again while it is edited in place: every field name shown
// while editing lasts, room for the field whose editor is open, and the normal layout
// afterwards. The box stays where the user sees it, and the view repaints what it painted
// before and after.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxEditLayout.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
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

CZTBoxEditLayout CZTBox::EditLayout()
{
    return CZTBoxEditLayout(*this);
}

void CZTBox::SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element)
{
    EditLayout().SetInitialLayout(view, begin, element);
}

void CZTBox::SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect, bool begin,
                           kvxl6::ILSBoxLayout *layout)
{
    EditLayout().SetEditLayout(view, field, editRect, begin, layout);
}

CDSize CZTBoxEditLayout::GetEditTextSize() const
{
    return m_box.m_rare ? m_box.m_rare->editTextSize : CDSize();
}

CDPoint CZTBoxEditLayout::GetEditPosition() const
{
    return m_box.m_rare ? m_box.m_rare->editPosition : CDPoint();
}

CDSize CZTBoxEditLayout::editTextSize(bool begin)
{
    SZTBoxRareState &kept = m_box.rare();
    if (!begin && kept.editOpen)
        return kept.editTextSize;
    // The area the fields were laid out in: inside the outline and the margins, the symbol
    // row counted in (as the sizing after adjustment measures it), so that an edit that ends
    // gives the box the size it had.
    kept.editTextSize = m_box.GetInnerRect(nullptr).Size();
    kept.editPosition = m_box.m_point;
    kept.editOpen = true;
    return kept.editTextSize;
}

void CZTBoxEditLayout::editEnd()
{
    SZTBoxRareState &kept = m_box.rare();
    m_box.m_point = kept.editPosition;
    kept.editOpen = false;
}

void CZTBoxEditLayout::editResize()
{
    const CDRect outer =
        m_box.GetOuterRect(CDRect(0, 0, m_box.m_innerSize.cx, m_box.m_innerSize.cy));
    const double bands = m_box.shownLayout() ? m_box.shownLayout()->GetAboveHeight() +
                                                   m_box.shownLayout()->GetBelowHeight()
                                             : 0.0;
    m_box.moveOuterSize(CDSize(outer.Width(), outer.Height() + bands));
    m_box.SetAdjustedSize(m_box.m_sizing.outerSize);
    m_box.noteMeasuringChanged();
}

void CZTBoxEditLayout::SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element)
{
    (void)element;
    const CDRect before = m_box.GetDrawRect();
    const double widthBefore = m_box.m_adjustedSize.cx;
    CDSize size = editTextSize(begin);

    CLayoutInfo request;
    prepareEditRequest(request, true);
    request.m_showNames = begin;
    m_box.FieldsLayout(&request, size, nullptr, nullptr);
    if (!begin) {
        IElementHost *chart = m_box.GetChart();
        m_box.Sizing().PostFieldsLayout(size.cx, chart && chart->Flags().IsCondFormInUse());
    }
    editResize();

    if (begin)
        m_box.m_point.x -= (m_box.m_adjustedSize.cx - widthBefore) / 2.0;
    else
        editEnd();
    forgetEditedPlace(m_box);
    repaintEdited(view, m_box.GetDrawRect(), before);
}

void CZTBoxEditLayout::SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect,
                                     bool begin, kvxl6::ILSBoxLayout *layout)
{
    CDRect fieldBefore;
    if (field)
        field->GetEditRect(fieldBefore);
    const CDRect before = m_box.GetDrawRect();
    const double widthBefore = m_box.m_adjustedSize.cx;
    CDSize size = editTextSize(begin);

    CLayoutInfo request;
    prepareEditRequest(request, field == nullptr);
    request.m_editableField = field;
    request.m_editableRect = editRect;
    m_box.FieldsLayout(&request, size, layout, nullptr);
    editResize();

    if (field) {
        m_box.m_point.x -= (m_box.m_adjustedSize.cx - widthBefore) / 2.0;
        m_box.m_point.y -= fieldBefore.top - editRect.top;
    } else if (!begin) {
        editEnd();
    }
    forgetEditedPlace(m_box);
    repaintEdited(view, m_box.GetDrawRect(), before);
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
