#pragma once
// CProfileTooltip: the base of the balloons that show a profile for the box under the mouse:
// the balloon's size around its content (room for the pointer, the profile's border and its
// shadow, a content lower than the pointer centred), its drawing (a blurred shadow multiplied
// into the background, a balloon of seven points with its pointer on the left or the right
// side, filled with the profile's caption colour and stroked with the profile's border) and
// the highlight of the label or field under the mouse in the chart view while it is shown.
// The derived balloons put their content (a grid, a page) into the balloon.

#include "Panovex/ChartView/ZTBaseTooltip.h"
#include "Smorvale/Model/XPtr.h"
#include "Corvalin/Model/XChProfile.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QRegion>

class QImage;

namespace kvx {

class CBoxStyle;
class CShadowStyle;

class CProfileTooltip : public CZTBaseTooltip
{
public:
    /// The depth of the balloon's pointer in pixels.
    static constexpr int kPointerSize = 15;
    /// The sides of the pointer.
    enum EPointerSide : int { psLeft = 0, psRight = 1 };

    CProfileTooltip();
    ~CProfileTooltip() override;

    /// Holds `profile` and what it is now (its kind, data, options and items), to tell a
    /// change of it from the changes of the chart.
    virtual void SetProfile(XChProfile *profile);
    XChProfile *GetProfile() const { return m_profile.Get(); }
    /// The chart view window the hovered label is highlighted in.
    void SetViewWnd(QWidget *view) { m_view = view; }
    QWidget *GetViewWnd() const { return m_view; }
    /// Puts the content into the balloon's inner rectangle `rect` (nothing here).
    virtual void PlaceContent(const QRect &rect) { (void)rect; }
    int GetPointerSize() const { return kPointerSize; }
    int GetPointerSide() const { return m_pointerSide; }
    void SetPointerSide(int side) { m_pointerSide = side == psRight ? psRight : psLeft; }
    /// The size of the content (0 by 0 here), within `limit` when one is given.
    virtual void GetContentSize(QSize &size, const QSize *limit);
    int GetVerticalInset() const { return m_verticalInset; }
    /// The part of `rect` the balloon covers: its body with the pointer, and its shadow.
    QRegion Shape(const QRect &rect) const;
    bool IsLabelHighlighted() const { return m_labelHighlighted; }

    // ---- IXToolTipRender ----
    void getSizeForRendering(QSize &size, const QSize *limit) override;
    void renderToolTip(QPainter *painter, const QRect &rect) override;
    /// Hides the balloon and takes the highlight off the hovered label.
    void OnHide() override;

    // ---- INotifyElement ----
    /// A change of the profile shown (deleted, or another kind, data, options or item count)
    /// empties the balloon; any other finds the box again and highlights the hovered label
    /// again while shown.
    void OnItemsChanged(XUpdator *updator) override;

    /// The width in pixels of a border line kind.
    static int BorderWidthPx(std::int32_t borderKind);
    /// The shadow's margins (left, top, right, bottom) in pixels for a shadow of `kind` and
    /// `direction` whose offsets are `a` and `b` pixels.
    static QMargins ShadowMargins(int kind, int direction, int a, int b);
    /// The vertical inset of content `height` pixels high.
    static int VerticalInset(int height);
    /// Each pixel the average of the pixels at most 3 away in both directions.
    static void Blur7(QImage &image);

protected:
    /// The profile's box and shadow looks (for the box shown).
    void ReadStyles(CBoxStyle &box, CShadowStyle &shadow) const;
    /// The shadow margins of the profile's shadow at the screen's resolution.
    QMargins ProfileShadowMargins() const;
    /// The border width of the profile's box look.
    int ProfileBorderWidth() const;

private:
    void highlight(bool on);
    static QString signatureOf(XChProfile *profile);
    QColor backgroundColor() const;

    int m_verticalInset = 0;
    XPtr<XChProfile> m_profile;
    /// What the profile was when it was given.
    QString m_profileSignature;
    QPointer<QWidget> m_view;
    bool m_labelHighlighted = false;
    int m_pointerSide = psLeft;
};

} // namespace kvx
