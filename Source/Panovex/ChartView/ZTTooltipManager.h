#pragma once
// CZTTooltipManager: the tooltip a chart view shows for a box of its own accord (a box's
// comment). It is made without a window; Init makes the window, a frameless tooltip of ours
// that shows the text, and SetTopLeftPoint places and shows it. The manager frees itself
// when its window is destroyed, so whoever destroys the window must forget the manager.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtWidgets/QLabel>

#include <memory>

namespace kvx {

class CCommentTooltip;
class CTessarin;
class IXToolTipRender;
class CZTBox;
class CZTView;

class CZTTooltipManager
{
public:
    /// The kinds of tooltip Init makes.
    enum ETooltipType : int {
        ttProfile = 1,
        ttComment = 2,
    };

    CZTTooltipManager() = default;
    CZTTooltipManager(const CZTTooltipManager &) = delete;
    CZTTooltipManager &operator=(const CZTTooltipManager &) = delete;

    /// The chart object the tooltip belongs to; none forgets it.
    void SetTessarin(CTessarin *chart) { m_pTessarin = chart; }
    CTessarin *GetTessarin() const { return m_pTessarin; }
    void SetEnabled(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    /// Makes the tooltip of `type` with `text` for `box` of `view` over `rect` (screen
    /// pixels): the window is made when there is none, and shown by SetTopLeftPoint. False
    /// (nothing shown) while disabled, without a chart object, for a type other than a
    /// comment, or for an empty text.
    bool Init(int type, CZTView *view, CZTBox *box, const QRect &rect, bool last,
              const QString &text);
    /// Places the tooltip window's top-left corner at `point` (screen pixels) and shows it.
    void SetTopLeftPoint(QPoint point);
    void HideTooltip();
    /// Hides the tooltip and forgets what it showed.
    void ClearTooltip();
    /// Whether the manager has its window.
    bool HasWindow() const { return m_pWindow != nullptr; }
    /// Destroys the window, and with it the manager.
    void DestroyWindow();
    /// The tooltip window; none before Init.
    QLabel *Window() const { return m_pWindow; }
    CZTBox *GetBox() const { return m_pBox; }
    const QRect &GetRect() const { return m_rect; }
    int GetType() const { return m_nType; }
    /// The balloon of the comment tooltip (made on the first one, kept for the next); none
    /// before.
    CCommentTooltip *CommentTooltip() const { return m_pComment.get(); }

private:
    friend class CZTTooltipWnd;
    /// Only the window frees the manager (DestroyWindow), or its owner while it has none.
    friend class CZTExtView;
    ~CZTTooltipManager();
    /// The window tells its manager that it goes.
    void WindowGone();

    CTessarin *m_pTessarin = nullptr;
    bool m_bEnabled = false;
    QLabel *m_pWindow = nullptr;
    CZTView *m_pView = nullptr;
    CZTBox *m_pBox = nullptr;
    QRect m_rect;
    int m_nType = 0;
    bool m_bLast = false;
    std::unique_ptr<CCommentTooltip> m_pComment;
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
    IXToolTipRender *Renderer() const { return m_pRenderer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CZTTooltipManager *m_pManager;
    IXToolTipRender *m_pRenderer = nullptr;
};

} // namespace kvx
