#pragma once

// CZTSubBox: a nested box layout in a cell of a box's content. It owns the content layout of
// the nested layout (its sub-box layout info) for its whole life, and caches the origin of its
// cell in the box, computed on first use from the box's place and the box's layout info.

#include "Tessarin/ZTBoxElement.h"

#include <memory>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CZTSubBoxLayoutInfo;

class CZTSubBox : public CZTBoxElement
{
public:
    CZTSubBox(CZTBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info);
    ~CZTSubBox() override;

    // CZTElement
    int GetType() override { return zteSubBox; }
    CDRect GetDrawRect() override;
    bool GetEditRect(CDRect &rect) override;

    // CZTBoxElement
    CDSize GetSize() override { return m_size; }
    bool IsNeedRecalc() override { return true; }
    bool IsHitTestElement() override { return true; }
    void SetItemRect(const CDRect &rect) override;
    void SetItemHeight(double height) override { m_size.cy = height; }

    CDPoint GetOrigin() const { return m_origin; }
    CZTSubBoxLayoutInfo *GetSubBoxLayoutInfo() const { return m_layoutInfo.get(); }
    /// The item as a nested layout; none when it is of another kind.
    kvxl6::ILSBoxLayout *GetLSBoxLayout() const;
    /// The origin of the sub-box's cell in the box; computed once while the box has a layout
    /// info, again after SetInitCellOrigin(false).
    CDPoint GetCellOrigin();
    void SetInitCellOrigin(bool valid) { m_cellOriginValid = valid; }

private:
    CDSize m_size;
    CDPoint m_origin;
    std::unique_ptr<CZTSubBoxLayoutInfo> m_layoutInfo;
    CDPoint m_cellOrigin;
    bool m_cellOriginValid = false;
};

} // namespace kvx
