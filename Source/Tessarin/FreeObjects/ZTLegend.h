#pragma once

// A legend on the chart page: a framed box holding one item per entry of its drawing's
// legend, each a sample box in the entry's own look followed by the entry's text. The legend
// lays its items out in as many columns as its rectangle takes (at least one), grows its
// rectangle when they do not fit (never shrinks it) and hit-tests frame, samples and texts
// apart. Items keep their rectangles relative to the legend's content rectangle, so moving
// the legend leaves them alone; every legend layout makes them again from the model.

#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <vector>

namespace kvx {

class CZTLegend;
class XChDrawingLegendItem;

class CZTLegendItem : public CZTFreeObjBox
{
public:
    /// An item for `entry` of `legend`'s drawing; appends itself to the legend's items when
    /// a legend is given. The entry belongs to the model's legend.
    CZTLegendItem(CZTLegend *legend, XChDrawingLegendItem *entry, IElementHost *chart);

    CZTLegend *GetZTLegend() const { return m_legend; }
    XChDrawingLegendItem *GetEntry() const { return m_entry; }
    XObj *GetXObj() override;
    /// Measures the entry's text against the legend's text width and its shadow room.
    void Layout() override;
    void Offset(CDPoint) override {}

    // Rectangles in chart coordinates (stored relative to the legend's content rectangle).
    CDRect GetExtRect() override;   ///< the sample box
    CDRect GetInnerRect() override; ///< the text area
    CDRect GetTextRect() override;
    CDRect GetRealTextRect() override;
    CDRect GetDrawRect() override; ///< sample, shadow room and text together

    bool GetSelInfo(CSelectionInfo &info) override;
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    void SetEditRect(CZTView *view, CDRect rect, bool flag) override;
    /// The legend-item editor (CZTEditorMaker), owned by the caller.
    CZTEditor *CreateEditor(CZTView *view) override;
    /// The item before (after) this one in the legend, wrapping round; itself alone.
    CZTElement *GetPrevObject() override;
    CZTElement *GetNextObject() override;
    /// The sample in the entry's box style and shadow, the text in the text rectangle; a
    /// paint that scales master-page objects moves the legend by its offset for the paint.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

    CDSize GetTextSize() const { return m_textSize; }
    CDRect GetShadowRoom() const { return m_shadowRoom; }
    int GetLineCount() const { return m_lineCount; }
    /// The entry's display text, plain; empty without text.
    QString GetEntryText();

private:
    friend class CZTLegend;
    /// Rectangles relative to the legend's content rectangle, set by the legend's layout.
    void place(const CDRect &sample, const CDRect &text, const CDRect &draw);
    CDPoint origin() const;
    /// Sample and text where the item lies now; nothing outside the visible region.
    void paint(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);

    CZTLegend *m_legend;
    XChDrawingLegendItem *m_entry;
    CDSize m_textSize;
    CDRect m_shadowRoom;
    int m_lineCount = 1;
    CDRect m_sample;
    CDRect m_text;
    CDRect m_draw;
};

class CZTLegend : public CZTFreeObjBox
{
public:
    static constexpr double itemGap = 0.05;
    static constexpr double margin = 0.02;
    static constexpr double minTextHeight = 0.1;
    static constexpr double eps = 1e-6;

    CZTLegend(XChDrawing *drawing, IElementHost *chart, bool masterPageObject)
        : CZTFreeObjBox(drawing, chart, masterPageObject)
    {}
    ~CZTLegend() override;
    CZTLegend(const CZTLegend &) = delete;
    CZTLegend &operator=(const CZTLegend &) = delete;

    int GetType6() override { return zteLegend; }
    /// Makes the items from the model, lays them out in columns, grows the rectangle to
    /// them and places the legend at its anchor (kept on the chart unless anchored to a box).
    void Layout() override;
    /// Nothing when the drawing's style hides the legend; else the frame, then the items.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    /// Type 14 on the frame, 15 with the item and part hit (the sample before the text).
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;

    const std::vector<CZTLegendItem *> &GetLegendItemList() const { return m_items; }
    /// Takes over `item` at the end of the list.
    void AddItem(CZTLegendItem *item) { m_items.push_back(item); }
    bool HasMultiLineItems() const { return m_multiLine; }
    double GetTextWidth() const { return m_textWidth; }
    /// Whether the drawing's style hides the legend.
    bool IsHiddenLegend();

private:
    friend class CZTLegendItem;
    /// While an item's text is edited in `view`: the legend grows down to the edited
    /// rectangle, and the view repaints its new outline.
    void SetEditLayout(CZTView *view, const CDRect &rect, bool flag);
    void deleteItems();
    void makeItems();
    /// One measuring pass; answers the smallest single-line height, the widest text and
    /// shadow room, and the sum of item heights.
    void measure(double &lineHeight, double &textWidth, double &shadowWidth, double &height);

    std::vector<CZTLegendItem *> m_items;
    bool m_multiLine = false;
    double m_textWidth = -1.0;
};

} // namespace kvx
