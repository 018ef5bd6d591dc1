#pragma once

// The chart's title, its six header and footer items and its selectable margins element. The
// chart holds the title and the items in the order of ESubTitleType.

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Elements/ZTElement.h"

namespace kvx {

/// 0 the title; 1, 2, 3 left, centre, right header; 4, 5, 6 left, centre, right footer.
enum ESubTitleType : int {
    sttTitle = 0,
    sttLeftHeader = 1,
    sttCenterHeader = 2,
    sttRightHeader = 3,
    sttLeftFooter = 4,
    sttCenterFooter = 5,
    sttRightFooter = 6,
};

class CZTTitle : public CZTElement
{
public:
    explicit CZTTitle(IElementHost *chart = nullptr)
        : CZTElement(chart)
    {}
    CZTTitle(const CZTTitle &) = default;
    CZTTitle &operator=(const CZTTitle &) = default;

    int GetType() override { return zteTitle; }
    XObj *GetXObj() override { return m_object.Get(); }
    CDRect GetDrawRect() override { return m_rect; }
    bool GetEditRect(CDRect &rect) override
    {
        rect = m_rect;
        return true;
    }
    /// The title editor (CZTEditorMaker), owned by the caller.
    CZTEditor *CreateEditor(CZTView *view) override;

    // Measuring, placing and drawing (ZTTitle.cpp). Lengths are in inches.
    /// The subtitle's rich text, read in the project's mode 2 for the page (`page`) or 1
    /// otherwise, the previous mode put back; `tags` expands the auto-text tags. Empty
    /// without a subtitle.
    void GetViewString(QString &out, bool page, bool tags);
    /// One pass (0 or 1) of the titles layout: fetches the subtitle afresh from `chart`,
    /// measures the text and gives the title its size and minimal width. A left or right
    /// part sets, and a part whose text does not fit widens, `leftWidth` or `rightWidth`; a
    /// centre part reads both. The chart may be widened.
    void SetChartInfo(IElementHost *chart, double &leftWidth, double &rightWidth, bool layout,
                      int pass);
    /// Draws the text on the page and, unless the view shows the master page only, on the
    /// master page; the canvas's state and the view's scale-overview flag are put back.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    /// A new hit of the element itself, owned by the caller.
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    /// The title of the next or previous type, cycling 0 to 6; none without a chart.
    CZTElement *GetNextObject() override;
    CZTElement *GetPrevObject() override;
    /// Draws the text on the uniform master page, anchored so that a page scaled by 1/x
    /// keeps the anchor in place.
    virtual void RenderUniformedMP(zt::gfx::Canvas *graphics, double scale, CViewInfo *viewInfo);
    /// The title keeps only the height.
    virtual void SetSize(double width, double height)
    {
        (void)width;
        m_height = height;
    }
    /// The master-page rectangle, or the rectangle while that one is all zero.
    virtual CDRect GetMPRect() { return m_mpRect.IsNull() ? m_rect : m_mpRect; }
    virtual int GetSubTitleType() { return sttTitle; }
    /// The text area: the master-page rectangle or the rectangle, a zero height given its
    /// 0.1 inch, without the 5 percent the measuring added to the height.
    virtual CDRect GetTextRect(bool masterPage);
    int GetHFType() { return GetSubTitleType(); }

    void SetXObj(XObj *object) { m_object = XPtr<XObj>(object); }
    void SetRect(const CDRect &rect) { m_rect = rect; }
    CDRect GetRect() const { return m_rect; }
    void SetHitTestRect(const CDRect &rect) { m_hitTestRect = rect; }
    CDRect GetHitTestRect() const { return m_hitTestRect; }
    void SetMPRect(const CDRect &rect) { m_mpRect = rect; }
    double GetHeight() const { return m_height; }
    double GetMinWidth() const { return m_minWidth; }
    void SetMinWidth(double width) { m_minWidth = width; }
    void SetMPWidth(double width) { m_mpWidth = width; }
    double GetMPWidth() const { return m_mpWidth; }
    void SetMPHeight(double height) { m_mpHeight = height; }
    double GetMPHeight() const { return m_mpHeight; }

protected:
    CDRect rawMPRect() const { return m_mpRect; }
    /// Whether the chart leaves out this kind of title (the title, or headers and footers).
    bool isRemoved() const;
    /// The subtitle's model interface; null without one.
    class XChSubTitle *subTitle() const;

private:
    XPtr<XObj> m_object;
    CDRect m_rect;
    CDRect m_hitTestRect;
    CDRect m_mpRect;
    double m_height = 0.0;
    double m_minWidth = 0.0;
    double m_mpWidth = 0.0;
    double m_mpHeight = 0.0;
};

class CZTHeader : public CZTTitle
{
public:
    explicit CZTHeader(IElementHost *chart = nullptr)
        : CZTTitle(chart)
    {}

    int GetType() override { return zteHeader; }
    void SetSize(double width, double height) override
    {
        m_width = width;
        CZTTitle::SetSize(width, height);
    }
    /// Always the master-page rectangle, even all zero.
    CDRect GetMPRect() override { return rawMPRect(); }
    int GetSubTitleType() override { return m_subTitleType; }
    void SetSubTitleType(int type) { m_subTitleType = type; }
    double GetWidth() const { return m_width; }

private:
    double m_width = 0.0;
    int m_subTitleType = sttLeftHeader;
};

/// The four dotted margin lines along the chart rectangle, across the background (ZTMargins.cpp).
class CZTMargins : public CZTElement
{
public:
    explicit CZTMargins(IElementHost *chart = nullptr)
        : CZTElement(chart)
    {}
    int GetType() override { return zteMargins; }
    CDRect GetDrawRect() override { return {}; }
    /// Tests the left, right, top and bottom line in that order; the first hit answers true
    /// and leaves its edge code (8, 4, 2, 6) in the view's hit code.
    bool PtIn(CDPoint point, CViewInfo *viewInfo) override;
    /// A new hit of the type the caller passes, owned by the caller.
    CElHitTestInfo *CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                        CViewInfo *viewInfo) override;
    /// The four lines, black, dotted, one device pixel wide.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;
};

} // namespace kvx
