#pragma once
// CZTTooltipManager: the balloons a chart view shows over its boxes of its own accord: a box's
// hidden comment (shown at once), and a profile of the box when the mouse rests for 500 ms on
// a profile hot spot of it (a label whose layout names a profile): a small read-only profile
// grid, or the page of an HTML profile, beside the box, the hovered label highlighted in the
// chart; it stays until it is hidden (a click, a wheel turn, the mouse leaving the view, a
// change of the selection or of the documents). It keeps one renderer per kind of balloon
// (slot 0 the profile grid, 1 the HTML profile, 2 the comment; 3 and 4 stay empty), made on
// first use; the profile renderers come from the profile panel's library (a registered
// maker). It is made without a window; Init makes the window, a frameless tooltip of ours.
// The manager frees itself when its window is destroyed, so whoever destroys the window must
// forget the manager.

#include "Smorvale/Model/XPtr.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <array>
#include <memory>

class QEvent;

namespace kvx {

class CBoxHitTestInfo;
class CCommentTooltip;
class CProfileTooltip;
class CTessarin;
class IXToolTipRender;
class CZTBox;
class CZTView;
class XChPosition;

class CZTTooltipManager
{
public:
    /// The kinds of tooltip Init makes.
    enum ETooltipType : int {
        ttProfile = 1,
        ttComment = 2,
    };
    /// The renderer slots.
    enum ESlot : int { slStandardProfile = 0, slHtmlProfile = 1, slComment = 2, kSlots = 5 };
    /// How long the mouse rests before a profile balloon opens.
    static constexpr int kInitialDelayMs = 500;
    /// Makes the profile renderer of `slot` (0 the grid, 1 the HTML page); null for none.
    using ProfileRendererMaker = CProfileTooltip *(*)(int slot);
    /// The profile panel's library registers its maker here.
    static void SetProfileRendererMaker(ProfileRendererMaker maker);

    CZTTooltipManager();
    CZTTooltipManager(const CZTTooltipManager &) = delete;
    CZTTooltipManager &operator=(const CZTTooltipManager &) = delete;

    /// The chart object the tooltip belongs to (its project becomes the manager's); none
    /// forgets it.
    void SetTessarin(CTessarin *chart);
    CTessarin *GetTessarin() const { return m_pTessarin; }
    void SetEnabled(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    /// Makes the tooltip of `type` with `text` for `box` of `view` over `rect` (screen
    /// pixels): the window is made when there is none, and shown by SetTopLeftPoint. False
    /// (nothing shown) while disabled, without a chart object, for a type other than a
    /// comment, or for an empty text.
    bool Init(int type, CZTView *view, CZTBox *box, const QRect &rect, bool last,
              const QString &text);
    /// Prepares the profile balloon of the hot spot `hit` names for `view`, its pointer on
    /// the left (`rightSide`: the balloon stands right of the box) or on the right. False
    /// (nothing prepared) while disabled or while a balloon is visible, without a view, a hit,
    /// a box, the profile of the hot spot, the project's active chart view, or when the
    /// renderer cannot be prepared.
    bool Init(int type, CZTView *view, const CBoxHitTestInfo *hit, bool rightSide);
    /// The anchor point (screen pixels): a comment shows there at once; a profile balloon
    /// opens beside it once the mouse has rested for kInitialDelayMs.
    void SetTopLeftPoint(QPoint point);
    /// Hides the balloon shown (or given up before it opened).
    void HideTooltip();
    /// Hides the tooltip and forgets what it showed, its renderers too.
    void ClearTooltip();
    /// The view's mouse events: a move starts the rest anew while a profile balloon waits; a
    /// press, a wheel turn or the mouse leaving the view hides it.
    void OnWndMsg(QEvent *event);
    /// Opens a waiting profile balloon now, as the rest's end does; false when it may not
    /// show.
    bool ShowWaitingBalloon();
    /// Whether the manager has its window.
    bool HasWindow() const { return m_pWindow != nullptr; }
    /// Destroys the window, and with it the manager.
    void DestroyWindow();
    /// The tooltip window; none before Init.
    QLabel *Window() const { return m_pWindow; }
    CZTBox *GetBox() const { return m_pBox; }
    /// The position of the box; none without one.
    XChPosition *GetXPosition() const;
    const QRect &GetRect() const { return m_rect; }
    int GetType() const { return m_nType; }
    XChProfile *GetProfile() const { return m_profile.Get(); }
    /// The renderer of `slot`; none before its first use.
    IXToolTipRender *Renderer(int slot) const;
    /// The renderer in use; none.
    IXToolTipRender *CurrentRenderer() const;
    int CurrentSlot() const { return m_nCurrent; }
    /// Whether a profile balloon waits for the rest's end.
    bool IsWaiting() const { return m_rest.isActive(); }
    /// The balloon of the comment tooltip (made on the first one, kept for the next); none
    /// before.
    CCommentTooltip *CommentTooltip() const;

private:
    friend class CZTTooltipWnd;
    /// Only the window frees the manager (DestroyWindow), or its owner while it has none.
    friend class CZTExtView;
    ~CZTTooltipManager();
    /// The window tells its manager that it goes.
    void WindowGone();
    /// The renderer for `type` (made on first use); the anchor of the one used before is
    /// reset when the kind changes.
    IXToolTipRender *currentRenderer(int type);
    bool initializeTooltip(int type, CZTView *view, bool rightSide);
    void ensureWindow();

    CTessarin *m_pTessarin = nullptr;
    bool m_bEnabled = false;
    QLabel *m_pWindow = nullptr;
    CZTView *m_pView = nullptr;
    CZTBox *m_pBox = nullptr;
    XPtr<XChProfile> m_profile;
    XPtr<XProject> m_project;
    std::array<std::unique_ptr<IXToolTipRender>, kSlots> m_renderers;
    int m_nCurrent = -1;
    QRect m_rect;
    int m_nType = -1;
    bool m_bLast = false;
    QTimer m_rest;
};

/// The tooltip window: a frameless label that frees its manager when it goes.
class CZTTooltipWnd final : public QLabel
{
public:
    explicit CZTTooltipWnd(CZTTooltipManager *manager);
    ~CZTTooltipWnd() override;
    CZTTooltipWnd(const CZTTooltipWnd &) = delete;
    CZTTooltipWnd &operator=(const CZTTooltipWnd &) = delete;

    /// Draws through `renderer` (sized by it) in place of the label's text; none: the text.
    void SetRenderer(IXToolTipRender *renderer);
    /// Draws through a profile balloon of `size`, its window shaped by the balloon.
    void SetBalloon(CProfileTooltip *balloon, const QSize &size);
    IXToolTipRender *Renderer() const { return m_pRenderer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CZTTooltipManager *m_pManager;
    IXToolTipRender *m_pRenderer = nullptr;
    QSize m_size;
};

} // namespace kvx
