#pragma once
// CZTPropertySheetTabControl: the tab strip of the option sheets. While it has the focus the
// selected tab carries a focus rectangle; the left and right arrows select the nearest enabled
// tab that way (a disabled tab is passed over, as a click refuses it; nothing past either end)
// while the keyboard-navigation flag is set, so that a page chosen from the keyboard leaves the
// focus on the strip. A click selects without taking the focus, which the page then gets.

#include <QtWidgets/QTabBar>

namespace kvx {

class CZTPropertySheetTabControl : public QTabBar
{
public:
    /// The margin below the tabs counted into the strip's height.
    static constexpr int kSizingMargin = 2;

    explicit CZTPropertySheetTabControl(QWidget *parent = nullptr);
    ~CZTPropertySheetTabControl() override;

    bool IsFocused() const { return m_focused; }
    /// True while an arrow key changes the selection.
    bool IsKeyboardNavigation() const { return m_keyboardNavigation; }
    /// The strip's height: its tabs' and the sizing margin.
    int TabHeight() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_focused = false;
    bool m_keyboardNavigation = false;
};

} // namespace kvx
