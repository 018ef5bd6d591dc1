#pragma once

// CZTSubBox: a nested box layout in a cell of a box's content: the cell of a multi-record box
// that holds its records. Record 0 is the box's own content, laid out by the sub-box's own
// layout info (owned for the sub-box's whole life); record k (from 1) is the box's k-th record
// box. With c record columns (at least 1, at most the records) record k lies in row k / c and
// column k mod c, the records 3 points apart both ways. It caches the origin of its cell in
// the box, computed on first use from the box's place and the box's layout info.

#include "Tessarin/BoxContent/ZTBoxElement.h"

#include <memory>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CZTElementList;
class CZTSubBoxLayoutInfo;

class CZTSubBox : public CZTBoxElement
{
public:
    CZTSubBox(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info);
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
    /// Measures every record for `width` (ZTSubBoxLayout.cpp): the own record, then the
    /// record boxes below each other, or in the grid of the record columns with the spare
    /// width shared in proportion to the columns; each record box is moved to its place in
    /// the sub-box. Answers the sub-box's size.
    CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *request) override;
    /// The own record, then each record box (dimmed when it is intermediate).
    void Render(zt::gfx::Canvas *canvas, CViewInfo *view) override;

    /// The gap between records, across and down (3 points).
    static constexpr double recordGap = 3.0 / 72.0;
    /// The rectangle of the own record in the box; false never.
    bool GetOwnerRect(CDRect &rect);
    /// The fields of the own record.
    void GetMainBoxFieldList(CZTElementList &list);
    /// The fields of the own record, then of each record box, in order; with `fieldIds` only
    /// those showing one of the field definitions listed.
    void GetFieldList(CZTElementList &list, const std::vector<int> *fieldIds = nullptr);
    /// The labels of the own record, then of each record box.
    void GetLabelList(CZTElementList &list);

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
