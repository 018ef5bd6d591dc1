#pragma once

// ILayoutManager: a box as the box layouter sees it (nsLayoutBox::IBox), answered through
// the layout's items. The term-based measuring and placing operations of IBox are adapters:
// each finds the layout item behind the term (none for a missing term), holds a reference on
// it for the call and calls the item-based operation of the same name, which is what an
// implementation answers. Sizes and points come back split into two doubles.

#include "Tessarin/BoxContent/LayoutBox.h"

namespace kvxl6 {
class ILSItem;
}

namespace kvx {

class ILayoutManager : public nsLayoutBox::IBox
{
public:
    // nsLayoutBox::IBox, the adapters
    void GetItemSize(nsLayoutBox::ITerm *item, bool &wrapped, double width, ILayoutInfo *request,
                     double &itemWidth, double &itemHeight) override;
    double GetItemWidth(nsLayoutBox::ITerm *item) override;
    double GetItemHeight(nsLayoutBox::ITerm *item) override;
    void SetItemWidth(nsLayoutBox::ITerm *item, double width, double x, double y,
                      ILayoutInfo *request) override;
    void SetItemHeight(nsLayoutBox::ITerm *item, double height) override;
    void SetItemPos(nsLayoutBox::ITerm *item, double x, double y) override;
    bool IsPicture(nsLayoutBox::ITerm *item) override;
    void GetExtrnalOffset(double &x, double &y, bool above) override;
    void GetInsideOffset(double &x, double &y) override;

    // The item-based forms (an item may be none)
    virtual CDSize GetItemSize(kvxl6::ILSItem *item, bool &wrapped, double width,
                               ILayoutInfo *request) = 0;
    virtual double GetItemWidth(kvxl6::ILSItem *item) = 0;
    virtual double GetItemHeight(kvxl6::ILSItem *item) = 0;
    virtual void SetItemWidth(kvxl6::ILSItem *item, double width, const CDPoint &origin,
                              ILayoutInfo *request) = 0;
    virtual void SetItemHeight(kvxl6::ILSItem *item, double height) = 0;
    virtual void SetItemPos(kvxl6::ILSItem *item, double x, double y) = 0;
    virtual void GetExtrnalOffset(CDPoint &offset, bool above) = 0;
    virtual void GetInsideOffset(CDPoint &offset) = 0;
    virtual bool IsPicture(kvxl6::ILSItem *item) = 0;

    ~ILayoutManager() override = default;
};

} // namespace kvx
