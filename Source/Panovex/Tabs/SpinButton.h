#pragma once

// CSpinButton: the splitter grip between a tab row's tabs and its scroll bar. Pressed, it
// holds the mouse and reports each horizontal move to its row (ISpinMsgr); let go, it hands
// the keyboard focus back to the window that had it before. It shows the library's split
// cursor (13110) and paints itself as a default push button.

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtWidgets/QWidget>

namespace kvx::nmZTUI::View {

class ISpinMsgr;

class CSpinButton : public QWidget
{
public:
    /// The library's cursor of the grip.
    static constexpr unsigned kSplitCursor = 13110;

    explicit CSpinButton(ISpinMsgr *row, QWidget *parent = nullptr);

    bool IsDragging() const { return m_dragging; }
    /// The window the focus goes back to when the grip is let go (none at first).
    QWidget *GetFocusedBefore() const { return m_focusedBefore; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ISpinMsgr *m_row = nullptr;
    QPoint m_last;
    bool m_dragging = false;
    QPointer<QWidget> m_focusedBefore;
};

} // namespace kvx::nmZTUI::View
