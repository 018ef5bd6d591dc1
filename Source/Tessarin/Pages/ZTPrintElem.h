#pragma once

// CZTPrintElem: a printable page of a chart (the chart itself, a cover, contents or index
// page), with the publishing data interface it is made for and the book-mode header and footer
// values of its layout.

#include "Tessarin/Drawing/ChartSmoothing.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Views/DataInterfaceHolder.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zt::gfx {
class GdiDc;
enum class SmoothingMode : int;
} // namespace zt::gfx

namespace kvx {

class IZTPubAdvancedDataInterface;
class CViewInfo;
class CTextStyle;
class CZTPrintInfo;

/// The kind of page a page source prints (`GetPageType`).
enum EPageType : int {
    eptCover = 0,
    eptIndex = 1,
    eptContents = 2,
    eptChartPage = 3,
};

class CZTPrintElem : public CZTElement, public CChartSmoothing
{
public:
    /// A page source of no chart; a copy of `publishRect` (inches on the paper) is kept when
    /// one is given.
    explicit CZTPrintElem(const CDataInterfaceHolder &holder = {}, IElementHost *chart = nullptr,
                          const CDRect *publishRect = nullptr);
    CZTPrintElem(const CZTPrintElem &other);
    CZTPrintElem &operator=(const CZTPrintElem &other);
    ~CZTPrintElem() override;

    CDRect GetDrawRect() override { return {}; }
    int GetPageCount(bool) override { return m_pageCount; }
    /// Set by the layout of a published chart: the pages its target splits it into.
    void SetPageCount(int count) { m_pageCount = count; }

    virtual EPageType GetPageType() { return eptChartPage; }
    /// The rectangle of the paper (inches) the page content is placed in: the fixed one given
    /// at construction, else the margins less the printer's minimum margins (not below 0)
    /// sized to the paper less the margins; empty without page information.
    virtual CDRect GetPublishRect();

    /// Prepares `graphics` for drawing this page: unit, transform, scale, smoothing, clip. The
    /// device context (of a printer or a metafile) and the view information may be absent.
    virtual void InitGraphics(zt::gfx::Canvas &graphics, zt::gfx::GdiDc *dc, CViewInfo *viewInfo);
    /// Paints the page background into the publish rectangle (the whole paper for PDF).
    virtual void DrawPage(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);

    const CDataInterfaceHolder &GetZTPubAdvancedDataInterface() const { return m_holder; }
    void SetPubAdvancedDataInterface(const CDataInterfaceHolder &holder) { m_holder = holder; }
    virtual bool IsBookModeLayout() { return true; }
    /// The page information, made from the publishing run on first use; `renew` makes it
    /// again.
    virtual CZTPrintInfo *GetZTPrintInfo(bool renew);
    void FreeZTPrintInfo();
    /// Measures the six header and footer texts (at page 100 of 100) and raises the band
    /// heights; nothing here lowers them.
    virtual void HeaderFooterLayout();
    /// Draws the page title (chart pages only), the headers and the footers of the page being
    /// drawn into `pageRect`; `subChartId` may be null.
    void DrawHeaderFooter(zt::gfx::Canvas *graphics, CViewInfo *viewInfo, const CDRect &pageRect,
                          const std::int64_t *subChartId);
    virtual void MPOLayout(CDRect *rect) { (void)rect; }

    /// Appends to `name` the longest run of dots (at least one) with which it still fits in
    /// `width` inches, measured on one line in `style`; a name that does not fit with one dot
    /// is left as it is.
    static void ExtentName(zt::gfx::Canvas *graphics, QString &name, double width,
                           const CTextStyle &style);
    /// The same with the width of a text given by `measure` (inches).
    static void ExtentName(QString &name, double width,
                           const std::function<double(const QString &)> &measure);
    /// Link comments are written only into metafiles.
    bool IsEnableGDIComment(CViewInfo *viewInfo) const;
    /// The rectangle of a link area (page inches) as written into a link comment: through the
    /// world transform, times the page scale (less the metafile's page scale), flipped on a
    /// PDF page.
    CDRect GetPFDRect(zt::gfx::Canvas *graphics, const CDRect &rect);

    double GetPbTitleHeight() const { return m_pbTitleHeight; }
    /// The gap above and below the printed-book title.
    double GetPbTitleGap() const { return m_pbTitleGap; }
    double GetPbHeaderHeight() const { return m_pbHeaderHeight; }
    double GetPbFooterHeight() const { return m_pbFooterHeight; }
    bool GetPbFullCenterHeader() const { return m_pbFullCenterHeader; }
    bool GetPbFullCenterFooter() const { return m_pbFullCenterFooter; }
    double GetHeaderHeightAbove() const { return m_headerHeightAbove; }
    double GetFooterHeightBelow() const { return m_footerHeightBelow; }
    double GetLeftHFMargin() const { return m_leftHFMargin; }
    double GetRightHFMargin() const { return m_rightHFMargin; }

protected:
    // The book-mode values a page measures for itself (its header and footer layout).
    void SetPbTitleHeight(double height) { m_pbTitleHeight = height; }
    void SetPbTitleGap(double gap) { m_pbTitleGap = gap; }
    void SetPbHeaderHeight(double height) { m_pbHeaderHeight = height; }
    void SetPbFooterHeight(double height) { m_pbFooterHeight = height; }
    void SetPbFullCenterHeader(bool on) { m_pbFullCenterHeader = on; }
    void SetPbFullCenterFooter(bool on) { m_pbFullCenterFooter = on; }
    void SetHeaderHeightAbove(double height) { m_headerHeightAbove = height; }
    void SetFooterHeightBelow(double height) { m_footerHeightBelow = height; }
    void SetHFMargins(double left, double right)
    {
        m_leftHFMargin = left;
        m_rightHFMargin = right;
    }
    /// Whether the page was made with a fixed publish rectangle.
    bool HasFixedPublishRect() const { return m_pPublishRect != nullptr; }
    /// Set by a chart page recording a metafile: link rectangles are divided by it.
    void SetPageScale(double scale) { m_pageScale = scale; }
    /// Measures a page title wrapped at `width`: its height becomes the title height and half
    /// a line of it the gap above and below; answers the height of title and both gaps.
    double MeasurePageTitle(const QString &title, const CTextStyle &style, double width);

private:
    CDataInterfaceHolder m_holder;
    std::unique_ptr<CZTPrintInfo> m_pPrintInfo;
    std::unique_ptr<CDRect> m_pPublishRect;
    double m_pbTitleHeight = 0.0;
    double m_pbTitleGap = 0.0;
    double m_pbHeaderHeight = 0.0;
    double m_pbFooterHeight = 0.0;
    bool m_pbFullCenterHeader = false;
    bool m_pbFullCenterFooter = false;
    double m_headerHeightAbove = 0.0;
    double m_footerHeightBelow = 0.0;
    double m_leftHFMargin = 0.0;
    double m_rightHFMargin = 0.0;
    int m_pageCount = 1;
    double m_pageScale = 1.0;
};

} // namespace kvx
