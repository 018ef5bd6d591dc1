#pragma once

// CZTPrintElem: a printable page of a chart (the chart itself, a cover, contents or index
// page), with the publishing data interface it is made for and the book-mode header and footer
// values of its layout.

#include "Tessarin/ZTElement.h"

namespace zt::gfx {
class GdiDc;
}

namespace kvx {

class IZTPubAdvancedDataInterface;
class CViewInfo;

/// Holds the publishing data interface a chart is made for; empty outside publishing.
class CDataInterfaceHolder
{
public:
    CDataInterfaceHolder() = default;
    explicit CDataInterfaceHolder(IZTPubAdvancedDataInterface *data)
        : m_data(data)
    {}
    IZTPubAdvancedDataInterface *Get() const { return m_data; }
    bool IsEmpty() const { return m_data == nullptr; }

private:
    IZTPubAdvancedDataInterface *m_data = nullptr;
};

class CZTPrintElem : public CZTElement
{
public:
    explicit CZTPrintElem(const CDataInterfaceHolder &holder = {}, CTessarin *chart = nullptr)
        : CZTElement(chart)
        , m_holder(holder)
    {}
    CZTPrintElem(const CZTPrintElem &) = default;
    CZTPrintElem &operator=(const CZTPrintElem &) = default;

    CDRect GetDrawRect() override { return {}; }
    int GetPageCount(bool) override { return m_pageCount; }
    /// Set by the layout of a published chart: the pages its target splits it into.
    void SetPageCount(int count) { m_pageCount = count; }

    /// Prepares `graphics` for drawing this page: unit, transform, scale, smoothing, clip. The
    /// device context (of a printer or a metafile) and the view information may be absent.
    virtual void InitGraphics(zt::gfx::Canvas &graphics, zt::gfx::GdiDc *dc, CViewInfo *viewInfo)
    {
        (void)graphics;
        (void)dc;
        (void)viewInfo;
    }

    const CDataInterfaceHolder &GetZTPubAdvancedDataInterface() const { return m_holder; }
    void SetPubAdvancedDataInterface(const CDataInterfaceHolder &holder) { m_holder = holder; }
    double GetPbTitleHeight() const { return m_pbTitleHeight; }
    /// The gap above the printed-book title.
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

private:
    CDataInterfaceHolder m_holder;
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
};

class CZTCover : public CZTPrintElem
{
public:
    using CZTPrintElem::CZTPrintElem;
    int GetType() override { return zteCoverPage; }
};

class CZTIndex : public CZTPrintElem
{
public:
    using CZTPrintElem::CZTPrintElem;
    int GetType() override { return zteIndexPage; }

private:
    CDSize m_size;
    double m_value = 0.0;
    int m_values[7] = {};
};

class CZTContent : public CZTPrintElem
{
public:
    using CZTPrintElem::CZTPrintElem;
    int GetType() override { return zteContentsPage; }

private:
    double m_first = 0.0;
    double m_second = 0.0;
    int m_value = 0;
};

} // namespace kvx
