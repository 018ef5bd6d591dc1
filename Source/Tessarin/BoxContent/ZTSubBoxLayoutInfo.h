#pragma once

// CZTSubBoxLayoutInfo: the content layout of a sub-box (a nested box layout in a cell of a
// box). It belongs to its sub-box, which owns it; in step 1 of a peer-width layout its columns
// still stretch with the box, afterwards they keep the widths shared with the peer boxes. The
// labels of a sub-box continue the numbering of the box that holds the sub-box.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

namespace kvx {

class CZTSubBox;

class CZTSubBoxLayoutInfo : public CZTBoxLayoutInfo
{
public:
    /// The layout of `subBox` (not owned; the sub-box owns this layout info).
    explicit CZTSubBoxLayoutInfo(CZTSubBox *subBox);

    bool IsSubBoxLayoutInfo() override { return true; }
    bool IsStep1() override { return m_step1; }
    void SetStep1(bool on) { m_step1 = on; }
    CZTSubBox *GetSubBox() const { return m_subBox; }

    /// The numbering of the layout info that holds the sub-box; its own without one.
    short TakeLabelOrder() override;
    /// The sub-box's cell origin moved by the cell's place in the sub-box's grid.
    using CZTBoxLayoutInfo::GetCellOrigin;
    CDPoint GetCellOrigin(const CZTBoxElement *element, const CDPoint &boxPosition,
                          const CDPoint &textPosition, const CDSize &boxSize) override;
    /// A sub-box draws no cell borders of its own.
    void DrawGrid(zt::gfx::Canvas *, CViewInfo *) override {}

private:
    CZTSubBox *m_subBox;
    bool m_step1 = false;
};

} // namespace kvx
