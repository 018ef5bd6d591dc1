#pragma once

// CZTElement: the base of everything a chart draws (boxes, group boxes, connector segments,
// aux lines, free objects, titles, the margins element, printable pages), with the element
// type bits that hit-test filters and selections test several kinds at once with. The base
// answers "nothing here" to every question; each element answers what it is.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QString>

#include <cstdint>

namespace zt::gfx {
class Canvas;
}

namespace kvx {

class CChartPainting;
class CTessarin;
class IElementHost;
class CViewInfo;
class CSelectionInfo;
class CElHitTestInfo;
class CZTEditor;
class CZTView;
class XObj;

/// Element type bits (`GetType`).
enum EZTElementType : int {
    zteBox = 0x1,
    zteGroupBox = 0x2,
    zteFreeObject = 0x4,
    zteConnectorSegment = 0x8,
    zteAuxLine = 0x10,
    zteLineLabel = 0x20,
    zteTitle = 0x40,
    zteHeader = 0x80,
    zteMargins = 0x100,
    zteLabel = 0x200,
    zteLegend = 0x400,
    zteBoxPicture = 0x800,
    zteSubBox = 0x1000,
    zteComment = 0x10000,
    zteField = 0x40000,
    zteChart = 0x80000,
    zteCoverPage = 0x100000,
    zteContentsPage = 0x200000,
    zteIndexPage = 0x400000,
};

/// Kinds of hit test an element is asked for.
enum EHitTestType : int {};

class CZTSelection;

class CZTElement
{
public:
    /// An element of no chart.
    CZTElement() = default;
    explicit CZTElement(IElementHost *chart)
        : m_chart(chart)
    {}
    CZTElement(const CZTElement &) = default;
    CZTElement &operator=(const CZTElement &) = default;
    virtual ~CZTElement() = default;

    void SetTessarin(IElementHost *chart) { m_chart = chart; }
    /// The chart the element lies in, as its elements ask it (ElementHost.h); none for an
    /// element of no chart.
    IElementHost *GetChart() const { return m_chart; }
    /// The same chart as the chart object (defined with it, in Tessarin.h).
    inline CTessarin *GetTessarin() const;

    virtual int GetType6() { return GetType(); }
    virtual int GetType() { return 0; }
    /// The model object the element shows; none here.
    virtual XObj *GetXObj() { return nullptr; }
    virtual void SetSelect(bool on) { m_selected = on; }
    /// With a selection its answer for this element, without one the element's own flag.
    virtual bool IsSelect(const CZTSelection *selection = nullptr);
    virtual bool GetSelInfo(CSelectionInfo &) { return false; }
    virtual bool PtIn(CDPoint, CViewInfo *) { return false; }
    virtual bool InRect(CDRect, CViewInfo *) { return false; }
    /// The selector handle under the point; 0 for none.
    virtual int PtInSelector(CDPoint, CViewInfo *) { return 0; }
    virtual CElHitTestInfo *CreateElHitTestInfo(CDPoint, EHitTestType, CViewInfo *)
    {
        return nullptr;
    }
    virtual void Render(zt::gfx::Canvas *, CViewInfo *) {}
    virtual CDRect GetDrawRect() = 0;
    virtual int GetPageCount(bool singlePage)
    {
        (void)singlePage;
        return 1;
    }
    virtual QString GetName() { return {}; }
    virtual bool GetEditRect(CDRect &) { return false; }
    virtual void SetEditRect(CZTView *, CDRect, bool) {}
    virtual CZTEditor *CreateEditor(CZTView *) { return nullptr; }
    virtual void SetEditMode(bool on) { m_editMode = on; }
    virtual bool GetEditMode() { return m_editMode; }
    virtual bool IsSelectable() { return true; }
    virtual bool IsFreeFormElement() { return false; }
    virtual CZTElement *GetNextObject() { return nullptr; }
    virtual CZTElement *GetPrevObject() { return nullptr; }

protected:
    /// The six bytes the element's own flags leave before its chart pointer, for a subclass's
    /// small members (a connector segment keeps its caps and flags there, so that it fits in
    /// two cache lines); copied with the element, zero in a new one.
    std::int16_t m_subclassShorts[2] = {0, 0};
    std::uint8_t m_subclassBytes[2] = {0, 0};

private:
    bool m_selected = false;
    bool m_editMode = false;
    IElementHost *m_chart = nullptr;
};

} // namespace kvx
