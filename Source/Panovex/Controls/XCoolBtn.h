#pragma once
// CXCoolBtn: a push button with an optional menu part, a 13-pixel strip at its right edge
// that opens a menu of the commands the caller added (a second click on the strip closes it).
// A press on the button part and a release over it post the button's command (its control id)
// to its parent as a ZtCommandEvent; a release outside posts nothing. Without menu items the
// strip is part of the button. There is no visual-styles system here (CXPTheme), so the button
// always draws the classic way, through QStyle.

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>

#include <cstdint>
#include <utility>
#include <vector>

namespace kvx {

class CZTContextMenuPopupExt;

class CXCoolBtn : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kMenuPartWidth = 13;

    explicit CXCoolBtn(QWidget *parent = nullptr, std::uint32_t controlId = 0);
    ~CXCoolBtn() override;

    std::uint32_t controlId() const { return m_controlId; }
    /// Appends a command to the menu and turns the menu part on.
    void AddMenuItem(std::uint32_t command, const QString &text);
    /// Whether a global point lies in the rightmost 13 pixels of the button.
    bool IsPointInMenuPart(const QPoint &globalPoint) const;
    /// False without menu items, else whether a widget point lies in the menu part.
    bool HitMenuBtn(const QPoint &point) const;
    /// Always false: the classic drawing.
    bool IsXPButton() const { return false; }
    bool isMenuShowing() const { return m_menuShowing; }
    /// The open menu, while it shows.
    CZTContextMenuPopupExt *menu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();

    bool m_pressed = false;
    bool m_tracking = false;
    bool m_menuShowing = false;
    std::uint32_t m_controlId;
    std::vector<std::pair<std::uint32_t, QString>> m_menuItems;
    QPointer<CZTContextMenuPopupExt> m_menu;
};

} // namespace kvx
