#include "Tessarin/BoxContent/LayoutManager.h"

#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

namespace {

/// The layout item behind a term, one reference held while the adapter's call lasts.
XPtr<kvxl6::ILSItem> layoutItemOfTerm(nsLayoutBox::ITerm *term)
{
    return XPtr<kvxl6::ILSItem>(term ? term->GetLSItem() : nullptr);
}

} // namespace

void ILayoutManager::GetItemSize(nsLayoutBox::ITerm *item, bool &wrapped, double width,
                                 ILayoutInfo *request, double &itemWidth, double &itemHeight)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    const CDSize size = GetItemSize(held.Get(), wrapped, width, request);
    itemWidth = size.cx;
    itemHeight = size.cy;
}

double ILayoutManager::GetItemWidth(nsLayoutBox::ITerm *item)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    return GetItemWidth(held.Get());
}

double ILayoutManager::GetItemHeight(nsLayoutBox::ITerm *item)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    return GetItemHeight(held.Get());
}

void ILayoutManager::SetItemWidth(nsLayoutBox::ITerm *item, double width, double x, double y,
                                  ILayoutInfo *request)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    SetItemWidth(held.Get(), width, CDPoint(x, y), request);
}

void ILayoutManager::SetItemHeight(nsLayoutBox::ITerm *item, double height)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    SetItemHeight(held.Get(), height);
}

void ILayoutManager::SetItemPos(nsLayoutBox::ITerm *item, double x, double y)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    SetItemPos(held.Get(), x, y);
}

bool ILayoutManager::IsPicture(nsLayoutBox::ITerm *item)
{
    const XPtr<kvxl6::ILSItem> held = layoutItemOfTerm(item);
    return IsPicture(held.Get());
}

void ILayoutManager::GetExtrnalOffset(double &x, double &y, bool above)
{
    CDPoint offset(x, y);
    GetExtrnalOffset(offset, above);
    x = offset.x;
    y = offset.y;
}

void ILayoutManager::GetInsideOffset(double &x, double &y)
{
    CDPoint offset(x, y);
    GetInsideOffset(offset);
    x = offset.x;
    y = offset.y;
}

} // namespace kvx
