#pragma once

// The free objects of a chart (comments, legends, free boxes and free lines drawn from the
// sub-chart's drawings, and the master page's objects), and the line labels of connectors,
// aux lines and free lines.

#include "Tessarin/ZTElement.h"

#include <vector>

namespace kvx {

class CDrawing;
/// The model's drawing a free object shows.
using XChDrawing = CDrawing;
class CZTFreeLineLabel;
class CZTLineLabel;

class CZTFreeObj : public CZTElement
{
public:
    CZTFreeObj(XChDrawing *drawing, CTessarin *chart, bool masterPageObject);
    CZTFreeObj(const CZTFreeObj &) = default;
    CZTFreeObj &operator=(const CZTFreeObj &) = default;

    int GetType() override { return zteFreeObject; }
    XObj *GetXObj() override;
    CDRect GetDrawRect() override { return m_rect; }

    virtual bool IsHyperLink() { return IsPicture(); }
    virtual CDPoint GetObjOffset(CTessarin *) { return {}; }
    virtual void Adjust() {}
    virtual void Offset(CDPoint) {}
    virtual void Layout() {}
    virtual CZTLineLabel *GetLineLabel() { return nullptr; }
    virtual bool MustBeScaled() { return true; }
    virtual bool IsVisible() { return true; }
    virtual bool IsPicture() { return false; }
    /// 0 left, 1 middle, 2 right, from the drawing's style; 0 without a drawing.
    virtual int GetHorizBinding();
    /// 0 top, 16 below the titles, 32 middle, 48 bottom; 0 without a drawing.
    virtual int GetVertBinding();
    /// The margin of a free object's text: 1/36 inch.
    static double GetTextMargin() { return 1.0 / 36.0; }

    XChDrawing *GetXDrawing() const { return m_drawing; }
    void SetRect(const CDRect &rect) { m_rect = rect; }
    void DisableOffset() { m_offsetDisabled = true; }
    void EnableOffset() { m_offsetDisabled = false; }
    bool IsEnableOffset() const { return !m_offsetDisabled; }
    bool IsMPO() const { return m_masterPage; }

private:
    XChDrawing *m_drawing;
    CDRect m_rect;
    bool m_offsetDisabled = false;
    bool m_masterPage;
};

class CZTFreeObjBox : public CZTFreeObj
{
public:
    using CZTFreeObj::CZTFreeObj;

    bool GetEditRect(CDRect &rect) override
    {
        rect = GetTextRect();
        return true;
    }
    virtual CDRect GetExtRect() { return m_extRect; }
    virtual CDRect GetInnerRect() { return m_innerRect; }
    virtual CDRect GetTextRect() { return m_innerRect; }
    virtual CDRect GetRealTextRect() { return m_realTextRect; }
    virtual void SetRealTextRect(const CDRect &rect) { m_realTextRect = rect; }
    virtual void GetRealInnerRect(CDRect &rect) { rect = m_innerRect; }
    virtual void SetJustCreated(bool on) { m_justCreated = on; }
    virtual bool IsJustCreated() { return m_justCreated; }

private:
    CDRect m_innerRect;
    CDRect m_extRect;
    CDRect m_realTextRect;
    double m_value = 0.0;
    bool m_justCreated = false;
};

class CZTFreeObjLine : public CZTFreeObj
{
public:
    using CZTFreeObj::CZTFreeObj;

    CDPoint GetStartPoint() const { return m_start; }
    CDPoint GetEndPoint() const { return m_end; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsVertical() const { return m_vertical; }
    CZTLineLabel *GetLineLabel() override;
    void SetLineLabel(CZTFreeLineLabel *label) { m_label = label; }

private:
    CDPoint m_start;
    CDPoint m_end;
    double m_value = 0.0;
    bool m_horizontal = false;
    bool m_vertical = false;
    CZTFreeLineLabel *m_label = nullptr;
};

class CZTComment : public CZTFreeObjBox
{
public:
    using CZTFreeObjBox::CZTFreeObjBox;
    int GetType() override { return zteComment; }
};

class CZTLegendItem : public CZTElement
{
public:
    CZTLegendItem(XObj *object, CTessarin *chart)
        : CZTElement(chart)
        , m_object(object)
    {}
    int GetType() override { return zteFreeObject; }
    XObj *GetXObj() override { return m_object; }
    CDRect GetDrawRect() override { return m_rect; }

private:
    XObj *m_object;
    CDRect m_rect;
};

/// A legend: a free object that lists its items; it owns them.
class CZTLegend : public CZTFreeObjBox
{
public:
    using CZTFreeObjBox::CZTFreeObjBox;
    ~CZTLegend() override;
    CZTLegend(const CZTLegend &) = delete;
    CZTLegend &operator=(const CZTLegend &) = delete;

    int GetType6() override { return zteLegend; }
    /// Takes over `item`.
    void AddItem(CZTLegendItem *item) { m_items.push_back(item); }
    const std::vector<CZTLegendItem *> &GetItems() const { return m_items; }

private:
    std::vector<CZTLegendItem *> m_items;
};

/// The label of a connector, aux line or free line: a free object made for one drawing.
class CZTLineLabel : public CZTFreeObj
{
public:
    CZTLineLabel(XChDrawing *drawing, CTessarin *chart)
        : CZTFreeObj(drawing, chart, false)
    {}
    int GetType() override { return zteLineLabel; }
};

class CZTAuxLineLabel : public CZTLineLabel
{
public:
    using CZTLineLabel::CZTLineLabel;
};

class CZTFreeLineLabel : public CZTLineLabel
{
public:
    using CZTLineLabel::CZTLineLabel;
};

} // namespace kvx
