#pragma once
// CXBasePropPage: the base of the pages of the format sheets (CXNewPropSheet). A page edits
// one or a few property kinds of the selection on an edit copy of its own and writes it into
// its property when the sheet applies (doApply), only the attributes the user gave (their
// presence bits); it tells the sheet when it holds edits (setDirty, which enables the
// sheet's Apply button while OK is enabled) and paints the sheet's live sample of its values
// (drawSample). The sheet owns its pages.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include "Smorvale/Model/XProperty.h"

#include <QtCore/QRect>

#include <cstdint>

class QPainter;

namespace kvx {

class CBoxStyle;
class CLineStyle;
class CShadowStyle;
class CStdPropList;
class CXNewPropSheet;

class CXBasePropPage : public CExtPropertyPage
{
public:
    /// The page types (`getPgType`) the entry points name to open a sheet at a page.
    enum EPgType : unsigned {
        pgNone = 0,
        pgBox = 1,
        pgLine = 2,
        pgShadow = 3,
        pgBoxLayout = 5,
        pgBoxSizing = 6,
    };

    CXBasePropPage(unsigned int templateId, const QString &title);
    ~CXBasePropPage() override;

    /// The property kind of the page's property; -1 without one.
    virtual int getXPropId() const;
    virtual unsigned getPgType() const = 0;
    /// The property the page writes (held by the page); none.
    virtual XProperty *getXProperty() const = 0;
    /// Adds the page's own properties to `list` and answers true; false lets the sheet add
    /// `getXProperty`.
    virtual bool collectProperties(CStdPropList &list) { (void)list; return false; }
    /// Writes the edit copy into the property; whether it did.
    virtual bool doApply() = 0;
    /// Paints the live sample of the page's values into `rect`.
    virtual void drawSample(QPainter &painter, const QRect &rect) = 0;
    /// Whether the sheet applies the page even when it holds no edit.
    virtual bool isApplyAlways() const { return false; }
    virtual bool isDirty() const { return m_dirty; }
    /// Stores `dirty` and enables the sheet's Apply button when the page is dirty and OK is
    /// enabled (disables it otherwise).
    virtual void setDirty(bool dirty);
    /// Before a wide apply (a scope other than the selection): every value goes out.
    virtual void markChanged() { setDirty(true); }
    /// Whether the page formats sub-boxes (the scope panel then offers the sub-box scope).
    virtual bool formatsSubBoxes() const { return false; }
    /// The scope panel's "Show Sub-box Properties" (pages without sub-boxes ignore it).
    virtual void showSubBoxProperties(bool show) { (void)show; }

    CXNewPropSheet *getSheet() const { return m_sheet; }
    void setSheet(CXNewPropSheet *sheet) { m_sheet = sheet; }
    bool wasApplied() const { return m_applied; }
    void clearApplied() { m_applied = false; }
    /// Asks the sheet to repaint its live sample (nothing without a sheet).
    void refreshSample();

    /// When the page is applied always, or it has a window and holds edits: doApply, and on
    /// success the page is no longer dirty.
    int OnApply() override;
    /// While it is the active page (and from the start when the sheet opens at it) the sheet
    /// applies to this scope whatever the panel's choice; -1: the panel's choice.
    virtual int ForcedScope() const { return -1; }
    int OnSetActive() override;
    int OnKillActive() override;
    bool IsHideLeftPanel() override { return false; }

private:
    CXNewPropSheet *m_sheet = nullptr;
    bool m_dirty = false;
    bool m_applied = false;

protected:
    /// The colour an undetermined colour shows (the palette's button colour).
    static std::uint32_t NeutralColor();
    /// The sample of box look `box` in `inner`, with `shadow` (none: no shadow); undetermined
    /// background, border style and pattern show as none, a plain border and a solid one.
    static void DrawBoxSample(QPainter &painter, const QRect &inner, CBoxStyle box,
                              const CShadowStyle *shadow);
    /// The sample of line look `line` through the middle of `inner`, with `shadow` (none: no
    /// shadow); an undetermined pattern shows solid.
    static void DrawLineSample(QPainter &painter, const QRect &inner, CLineStyle line,
                               const CShadowStyle *shadow);
};

} // namespace kvx
