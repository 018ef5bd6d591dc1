#pragma once
// CZTExtMenuBar: the frame's menu bar with a fixed button size: docked horizontally 22 wide
// and at least 19 high (the icon height + 2 when that is more), docked vertically at least 19
// wide (the icon width + 2) and 22 high. The icon size is the one the buttons of a maximised
// chart frame's menu use (kept once for the process).

#include <QtCore/QSize>
#include <QtWidgets/QMenuBar>

namespace kvx::nmZTUI::ToolBar {

class CZTExtMenuBar : public QMenuBar
{
public:
    /// The icon size of the right-hand buttons of a menu bar (minimise, restore, close of a
    /// maximised chart frame): 16 by 16 until set.
    struct CMdiRightButtonsInfo
    {
        int m_nIconWidth = 16;
        int m_nIconHeight = 16;
    };
    static CMdiRightButtonsInfo &MdiMenuBarRightButtonsInfo();

    explicit CZTExtMenuBar(QWidget *parent = nullptr);
    ~CZTExtMenuBar() override;

    /// The default size of a button of the bar.
    QSize _GetDefButtonSize(bool horizontal = true) const;
    /// Whether the bar's window was made (the frame made it its menu bar, or shows it).
    bool IsWindowCreated() const { return m_bWindowCreated; }
    /// Makes the bar's window: the frame's menu bar.
    void CreateWindowOn(class QMainWindow *frame);
    /// A key or mouse message of the frame the bar takes (its menu keys); false here when the
    /// window was not made.
    bool TranslateMainFrameMessage(class QEvent *event);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool m_bWindowCreated = false;
};

} // namespace kvx::nmZTUI::ToolBar
