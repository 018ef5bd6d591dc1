#pragma once

// The chart's title, its six header and footer items and its selectable margins element. The
// chart holds the title and the items in the order of ESubTitleType.

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/ZTElement.h"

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
    explicit CZTTitle(CTessarin *chart = nullptr)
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

    virtual void RenderUniformedMP(zt::gfx::Canvas *, double scale, CViewInfo *) { (void)scale; }
    /// The title keeps only the height.
    virtual void SetSize(double width, double height)
    {
        (void)width;
        m_height = height;
    }
    /// The master-page rectangle, or the rectangle while that one is all zero.
    virtual CDRect GetMPRect() { return m_mpRect.IsNull() ? m_rect : m_mpRect; }
    virtual int GetSubTitleType() { return sttTitle; }
    virtual CDRect GetTextRect(bool) { return m_rect; }

    void SetXObj(XObj *object) { m_object = XPtr<XObj>(object); }
    void SetRect(const CDRect &rect) { m_rect = rect; }
    CDRect GetRect() const { return m_rect; }
    void SetHitTestRect(const CDRect &rect) { m_hitTestRect = rect; }
    CDRect GetHitTestRect() const { return m_hitTestRect; }
    void SetMPRect(const CDRect &rect) { m_mpRect = rect; }
    double GetHeight() const { return m_height; }
    double GetMinWidth() const { return m_minWidth; }
    void SetMPWidth(double width) { m_mpWidth = width; }
    double GetMPWidth() const { return m_mpWidth; }
    void SetMPHeight(double height) { m_mpHeight = height; }
    double GetMPHeight() const { return m_mpHeight; }

protected:
    CDRect rawMPRect() const { return m_mpRect; }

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
    explicit CZTHeader(CTessarin *chart = nullptr)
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

class CZTMargins : public CZTElement
{
public:
    explicit CZTMargins(CTessarin *chart = nullptr)
        : CZTElement(chart)
    {}
    int GetType() override { return zteMargins; }
    CDRect GetDrawRect() override { return {}; }
};

} // namespace kvx
