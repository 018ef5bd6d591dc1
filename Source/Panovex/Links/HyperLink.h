#pragma once
// CHyperLink: a label that opens a link. It shows its label (or, without one, the link)
// underlined in the link colours, blue before the first opening and purple afterwards, or the
// colours the user set for links in the settings key of the browser. Only the rectangle the
// text covers reacts: the hand cursor and the link as a tooltip over it, a press and a release
// inside it open the link. Enter and Space open it from the keyboard; the right button offers
// "Copy Shortcut" and "Open In Browser". A label that shows a picture keeps its own painting
// and reacts over its whole area. Links open through the link opener only (LinkOpen.h).

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>

class QMenu;

namespace kvx {

class ILinkLauncher;

class CHyperLink : public QWidget
{
    Q_OBJECT

public:
    /// Colours are 0x00BBGGRR; this one means "no colour".
    static constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDefaultLinkColor = 0x00FF0000u;    // red 0, green 0, blue 255
    static constexpr std::uint32_t kDefaultVisitedColor = 0x00800080u; // red 128, blue 128
    /// The context menu's commands.
    static constexpr int kCopyShortcutCommand = 1;
    static constexpr int kOpenInBrowserCommand = 2;
    /// The menu texts' ids in the library's string table.
    static constexpr std::uint32_t kCopyShortcutText = 13301;
    static constexpr std::uint32_t kOpenInBrowserText = 13302;

    explicit CHyperLink(QWidget *parent = nullptr);
    /// A label showing `text`, which is also its link until it is given one.
    explicit CHyperLink(const QString &text, QWidget *parent = nullptr);
    ~CHyperLink() override;

    /// Both recalculate the text rectangle; an empty link takes the label at `Init`.
    void SetLabel(const QString &label);
    void SetHyperLink(const QString &link);
    QString GetLabel() const { return m_label; }
    QString GetHyperLink() const { return m_link; }
    /// Copy the label and the link into `out`.
    void GetLabel(QString &out) const { out = m_label; }
    void GetHyperLink(QString &out) const { out = m_link; }

    /// Opens the link; true when it was opened (the label then turns visited). False for an
    /// empty link or one the link opener refused, the label left as it was.
    bool Navigate();
    bool IsVisited() const { return m_visited; }

    // The setters below only store: the next painting shows their effect.
    bool IsEnableContextMenu() const { return m_contextMenu; }
    void SetEnableContextMenu(bool enable) { m_contextMenu = enable; }
    /// Kept for the callers: both ways open through the link opener.
    bool IsShellExecute() const { return m_shellExecute; }
    void SetShellExecute(bool shell) { m_shellExecute = shell; }
    bool IsDrawFocusRect() const { return m_drawFocusRect; }
    void SetDrawFocusRect(bool draw) { m_drawFocusRect = draw; }
    std::uint32_t GetClrLink() const { return m_clrLink; }
    void SetClrLink(std::uint32_t color) { m_clrLink = color; }
    std::uint32_t GetClrVisited() const { return m_clrVisited; }
    void SetClrVisited(std::uint32_t color) { m_clrVisited = color; }

    /// "r,g,b" in decimal into a colour; kNoColor when a comma is missing, red or green is
    /// not a number, or nothing follows the second comma.
    static std::uint32_t ParseColorString(const QString &text);

    /// The text rectangle: the client area, shrunk to the shown text when the label draws
    /// text. False when label and link are both empty.
    bool CalcLabelRect();
    QRect GetLabelRect() const { return m_labelRect; }

    /// Takes the font, an empty label's and link's defaults, the text rectangle and the
    /// link colours of the user's settings. Made at construction; again after a change of
    /// the label's kind.
    void Init();

    /// Shows a picture instead of text: the label keeps the picture's own painting and its
    /// whole area reacts. A null picture goes back to text.
    void SetPicture(const QPixmap &picture);
    /// Left (the default), centred or right-aligned text.
    void SetTextAlignment(Qt::Alignment horizontal);

    /// Tests put a recording launcher here; null: the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }

    QSize sizeHint() const override;

protected:
    ILinkLauncher *linkLauncher() const { return m_launcher; }
    /// The right button's menu at `globalPos`; the menu deletes itself when closed.
    virtual void ShowContextMenu(const QPoint &globalPos);
    /// A pop-up menu of this label with the given commands (text id, command).
    QMenu *makeMenu(std::initializer_list<std::pair<std::uint32_t, int>> items);
    virtual void OnMenuCommand(int command);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString shownText() const { return m_label.isEmpty() ? m_link : m_label; }
    int textFlags() const;
    void readUserLinkColors();
    bool overLink(const QPoint &pos) const;

    QString m_label;
    QString m_link;
    QCursor m_linkCursor;
    QFont m_linkFont;
    QRect m_labelRect;
    bool m_drawsText = true;
    QPixmap m_picture;
    bool m_visited = false;
    std::uint32_t m_clrLink = kDefaultLinkColor;
    std::uint32_t m_clrVisited = kDefaultVisitedColor;
    bool m_contextMenu = true;
    bool m_shellExecute = false;
    bool m_drawFocusRect = true;
    bool m_pressed = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    ILinkLauncher *m_launcher = nullptr;
};

} // namespace kvx
