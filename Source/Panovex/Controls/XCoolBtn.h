#pragma once
// CXCoolBtn: a push button with an optional menu part, a 13-pixel strip at its right edge
// that opens a menu of the commands the caller added (a second click on the strip closes it).
// A press on the button part and a release over it post the button's command (its control id)
// to its parent's own action of it (postCommand); a release outside posts nothing. Without
// menu items the strip is part of the button. The button asks CXPTheme for the "Button" visual style; there
// is no visual-styles system here, so the theme never opens and the button draws the classic
// way: the button face, the raised push frame (none while pressed), a black frame around a
// default or pressed button and a second one inside a pressed one, the dotted focus
// rectangle on the text while focused or pressed, and the menu strip's arrow.
// Every paint is a whole drawing, so the focus rectangle shows exactly while the button has
// the focus or is pressed, whatever made the drawing (a focus change included).

#include "Panovex/Controls/XPTheme.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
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
    /// Marks the dialog's default button, drawn with a black frame.
    void setDefaultButton(bool isDefault);
    bool isDefaultButton() const { return m_default; }
    /// Appends a command to the menu and turns the menu part on.
    void AddMenuItem(std::uint32_t command, const QString &text);
    /// Keeps `image` as the button's one image, `mask` its transparent colour; true. The
    /// drawing does not show it.
    bool SetButtonImage(const QImage &image, const QColor &mask);
    bool hasButtonImage() const { return m_hasImage; }
    /// Whether a global point lies in the rightmost 13 pixels of the button.
    bool IsPointInMenuPart(const QPoint &globalPoint) const;
    /// False without menu items, else whether a widget point lies in the menu part.
    bool HitMenuBtn(const QPoint &point) const;
    /// Whether the "Button" visual style is open (never here: the classic drawing).
    bool IsXPButton() const { return m_themed; }
    bool isMenuShowing() const { return m_menuShowing; }
    /// The left button is down with the pointer over the button.
    bool isPressed() const { return m_pressed; }
    /// A pressed button the pointer left (or, themed, a button under the pointer).
    bool isHot() const { return m_hot; }
    /// The open menu, while it shows.
    CZTContextMenuPopupExt *menu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showMenu();
    void drawThemed(QPainter &painter);
    void drawClassic(QPainter &painter);
    void drawMenuArrow(QPainter &painter);

    QPixmap m_image;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_hot = false;
    bool m_hasImage = false;
    bool m_menuShowing = false;
    bool m_default = false;
    bool m_themed = false;
    std::uint32_t m_controlId;
    std::vector<std::pair<std::uint32_t, QString>> m_menuItems;
    QPointer<CZTContextMenuPopupExt> m_menu;
    CXPTheme m_theme;
};

} // namespace kvx
