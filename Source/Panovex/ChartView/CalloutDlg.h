#pragma once
// CCalloutDlg: the speech-bubble popup a click on a box's dotted-line symbol shows beside the
// symbol. It lists, under the caption "Also reports to:", the other managers the box reports
// to, sorted by name; a click on a name ends it with that name's index in the list the caller
// gave, and a click elsewhere, Escape or losing the focus ends it with -1. The window has no
// frame: its outline (the bubble with its pointer on the left middle and a 2-pixel shadow
// strip on the right and bottom) is its mask. It grabs the mouse while shown, so that a click
// anywhere reaches it. It runs modally through the prompter, never by itself.

#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QPolygon>
#include <QtWidgets/QDialog>

#include <vector>

namespace kvx {

class CZTBox;
class CZTView;

class CCalloutDlg : public QDialog
{
public:
    /// The bubble's pointer: its width, and the height of its base.
    static constexpr int kPointerWidth = 15;
    static constexpr int kPointerHeight = 30;

    /// Sorts `names` and notes each sorted name's index in `names`.
    CCalloutDlg(CZTView *view, CZTBox *box, const QStringList &names, QWidget *parent);
    ~CCalloutDlg() override;
    CCalloutDlg(const CCalloutDlg &) = delete;
    CCalloutDlg &operator=(const CCalloutDlg &) = delete;

    /// Shows the bubble through the prompter and waits until it ends; answers the choice
    /// (GetResult), -1 when the prompter did not show it (a run without a window).
    int DoModal();
    /// Shows the bubble without waiting; it ends by itself (finished) as DoModal's would.
    void Open();
    /// The chosen name's index in the list given, -1 for none.
    int GetResult() const { return m_nSelected; }

    /// Sizes the window to the caption and the names, places it beside the box's symbol and
    /// shapes it.
    void Layout();
    /// The 11 points of the bubble's outline over a client rectangle of `width` by `height`.
    static QPolygon RegionPoints(int width, int height, int pointerWidth, int pointerHeight);
    /// The 7 points of the bubble the painting outlines and fills.
    static QPolygon BubblePoints(int width, int height, int pointerWidth, int pointerHeight);

    const QStringList &Names() const { return m_names; }
    int LineHeight() const { return m_lineHeight; }
    QPoint TextOrigin() const { return m_textOrigin; }
    int HotRow() const { return m_nHot; }
    /// The caption, string 12666.
    const QString &Caption() const { return m_strCaption; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    /// Ends the bubble: the mouse let go, the dialog closed with `accepted`.
    void endBubble(bool accepted);

    CZTBox *m_pBox;
    CZTView *m_pView;
    QColor m_textColor{0, 0, 255};
    QStringList m_names;
    std::vector<int> m_order;
    QSize m_size;
    QSize m_pointerSize{kPointerWidth, kPointerHeight};
    QPoint m_textOrigin;
    int m_lineHeight = 0;
    int m_textWidth = 0;
    QFont m_font;
    QFont m_boldFont;
    QFont m_underlineFont;
    QString m_strCaption;
    int m_nSelected = -1;
    int m_nHot = -1;
    bool m_ended = false;
};

} // namespace kvx
