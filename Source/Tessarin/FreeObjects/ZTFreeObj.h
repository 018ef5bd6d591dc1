#pragma once

// The free objects of a chart (comments, legends, free boxes and free lines drawn from the
// sub-chart's drawings, and the master page's objects), and the line labels of connectors,
// aux lines and free lines.

#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CDrawing;
class CFreeTextMeasure;
class CTextStyle;
/// The model's drawing a free object shows.
using XChDrawing = CDrawing;
class CZTFreeLineLabel;
class CZTLineLabel;
class XObj;

class CZTFreeObj : public CZTElement
{
public:
    CZTFreeObj(XChDrawing *drawing, IElementHost *chart, bool masterPageObject);
    CZTFreeObj(const CZTFreeObj &) = default;
    CZTFreeObj &operator=(const CZTFreeObj &) = default;

    int GetType() override { return zteFreeObject; }
    XObj *GetXObj() override;
    CDRect GetDrawRect() override { return m_rect; }

    bool IsSelectable() override { return true; }
    bool IsFreeFormElement() override { return true; }
    /// The element before (after) this one in its list, wrapping round; null when the object
    /// is in neither of the chart's lists or there is no chart.
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;

    virtual bool IsHyperLink() { return IsPicture(); }
    /// The point the drawing's rectangle is stored relative to (ZTFreeObjPlace.cpp).
    virtual CDPoint GetObjOffset(IElementHost *chart);
    /// Keeps an object that is not anchored to a position on the chart, writing the move
    /// back to the drawing.
    virtual void Adjust();
    virtual void Offset(CDPoint) {}
    virtual void Layout() {}
    virtual CZTLineLabel *GetLineLabel() { return nullptr; }
    virtual bool MustBeScaled() { return true; }
    /// False when anchored to a position whose box is missing or hidden.
    virtual bool IsVisible();
    virtual bool IsPicture();
    /// 0 left, 1 middle, 2 right, from the drawing's style; 0 without a drawing.
    virtual int GetHorizBinding();
    /// 0 top, 16 below the titles, 32 middle, 48 bottom; 0 without a drawing.
    virtual int GetVertBinding();
    /// The margin of a free object's text: 1/36 inch.
    static double GetTextMargin() { return 1.0 / 36.0; }

    // Anchors and the uniform scale of master-page objects (ZTFreeObjPlace.cpp)
    /// The anchor point of a drawing with these settings; (0, 0) without a chart or, for an
    /// object anchored to a position, without that position's box.
    static CDPoint GetObjOffsetSt(IElementHost *chart, int anchorMode, XObj *anchor, int horizontal,
                                  int vertical);
    bool IsAnchorToPosition();
    bool IsAnchorToFreeFormBox();
    /// How far a bound master-page object moves when the page is drawn at `scale`; a scale not
    /// above 1e-6 counts as 1 (no move).
    CDPoint GetUniformedMPOffset(double scale);
    /// Scales the canvas for a master-page object drawn at the chart's uniform scale and
    /// offsets the object by `out`; answers the state to restore (0: nothing was done). The
    /// caller restores the state and offsets the object back by -out.
    int AdjustContentUniformMPO(zt::gfx::Canvas *graphics, CDPoint &out);
    /// The move that brings `rect` back inside a chart of `size`; (0, 0) when it is inside.
    static CDPoint OnChartMove(const CDRect &rect, const CDSize &size);
    /// The uniform master-page scale in force for this object, or 0 when none applies.
    double UniformScale();
    /// The chart's list this object belongs to: the master page's for anchor 0.
    CZTFreeObjList *OwnList();
    XChDrawing *GetXFreeObject() const { return m_drawing; }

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
    /// The tight box of the laid-out text inside `rect`, by the text's alignment (empty
    /// without text); `rect` is the text rectangle.
    virtual void SetRealTextRect(const CDRect &rect);
    /// `rect` less the text margin on every side when the drawing carries text.
    virtual CDRect GetRealInnerRect(CDRect &rect);
    virtual void SetJustCreated(bool on) { m_justCreated = on; }
    virtual bool IsJustCreated() { return m_justCreated; }
    virtual void ActionAfterResize() {}

    // Layout and editing (ZTFreeText.cpp)
    /// Sizes the box from its drawing, grows it to its text (writing the new size to the
    /// drawing), builds outline and draw rectangles and places it at its anchor.
    void Layout() override;
    void Offset(CDPoint delta) override;
    bool IsHyperLink() override { return true; }
    /// The drawing's display text for the chart's sub-chart (rich text); empty unless it
    /// carries text.
    void GetViewString(QString &out);
    bool IsContainsDateTargets();
    bool IsContainsMutableTags();
    bool GetFirstDateFormat(unsigned short &format);
    /// Takes an edited content rectangle: outline and draw rectangles follow, without growth
    /// or offset; the view repaints the new and then the old draw rectangle.
    void SetEditRect(CZTView *view, CDRect rect, bool flag) override;
    /// The free-text editor (CZTEditorMaker), owned by the caller.
    CZTEditor *CreateEditor(CZTView *view) override;
    /// Lays the box out again after an edit; the view repaints as for SetEditRect.
    void PostEditLayout(CZTView *view);
    /// The margin of those repaints, in device pixels.
    static constexpr int editRepaintMargin = 2;
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;

    // Hit tests (ZTFreeText.cpp)
    bool GetSelInfo(CSelectionInfo &info) override;
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    bool InRect(CDRect rect, CViewInfo *viewInfo) override;
    int PtInSelector(CDPoint point, CViewInfo *viewInfo) override;
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;

    // Painting (ZTFreeObjRender.cpp)
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

protected:
    /// The inner rectangle becomes `inner`; outline and draw rectangles follow.
    void ResizeInner(const CDRect &inner);

private:
    /// The size `text` needs in `style` within `available` inches (whole screen pixels);
    /// false for an empty text. Answers kept by the box for the same question.
    bool measureText(const CTextStyle &style, const QString &text, const CDSize &available,
                     CDSize &needed);
    /// The outline and draw rectangles from the inner rectangle.
    void buildOuterRects();
    /// The text in the text rectangle, page tags filled in for this paint (ZTFreeObjRender.cpp).
    void paintText(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);

    CDRect m_innerRect;
    CDRect m_extRect;
    CDRect m_realTextRect;
    double m_value = 0.0; ///< the text offset below the top for middle and bottom alignment
    bool m_justCreated = false;
    std::shared_ptr<CFreeTextMeasure> m_measure; ///< made by the first measuring
};

class CZTFreeObjLine : public CZTFreeObj
{
public:
    /// Makes the line's label when the drawing lists one (ZTFreeLine.cpp).
    CZTFreeObjLine(XChDrawing *drawing, IElementHost *chart, bool masterPageObject);
    ~CZTFreeObjLine() override;
    CZTFreeObjLine(const CZTFreeObjLine &) = delete;
    CZTFreeObjLine &operator=(const CZTFreeObjLine &) = delete;

    CDPoint GetStartPoint() const { return m_start; }
    CDPoint GetEndPoint() const { return m_end; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsVertical() const { return m_vertical; }
    double GetLineWidth() const { return m_value; }
    CZTLineLabel *GetLineLabel() override;
    /// Takes over `label` (the one held before is destroyed).
    void SetLineLabel(CZTFreeLineLabel *label);
    /// The tight rectangle of the thick line.
    CDRect GetAccurateRect() const;

    void Layout() override;
    void Offset(CDPoint delta) override;
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;
    bool GetSelInfo(CSelectionInfo &info) override;
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    bool InRect(CDRect rect, CViewInfo *viewInfo) override;
    int PtInSelector(CDPoint point, CViewInfo *viewInfo) override;
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

private:
    CDPoint m_start;
    CDPoint m_end;
    double m_value = 0.0; ///< the line width
    bool m_horizontal = false;
    bool m_vertical = false;
    CZTFreeLineLabel *m_label = nullptr;
};

} // namespace kvx

// The line labels and the legends derive from the free box above.
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
