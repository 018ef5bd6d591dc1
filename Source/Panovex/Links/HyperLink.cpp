#include "Panovex/Links/HyperLink.h"

#include "Panovex/Links/LinkOpen.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Registry/Registry.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QToolTip>

namespace kvx {

namespace {


/// The browser settings key whose link colours the user may have changed.
const char *const kHyperLinkColorKey = "Software\\Microsoft\\Internet Explorer\\Settings";
/// A colour value is read into a buffer of 12 characters, its terminator included.
constexpr std::uint32_t kHyperLinkColorBufferChars = 12;

/// The whole number at the start of `text` the way the C library reads one: blanks, a sign,
/// digits; 0 when there are none.
long hyperLinkLeadingNumber(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    long value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        if (value < 100000000L)
            value = value * 10 + (text[at].unicode() - u'0');
        ++at;
    }
    return negative ? -value : value;
}

QColor hyperLinkQColor(std::uint32_t color)
{
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

/// The text value `name` of the open key, or nothing when it is missing, not text or longer
/// than the buffer.
bool hyperLinkReadColorText(const zt::platform::RegKey &key, const QString &name, QString &out)
{
    char16_t buffer[kHyperLinkColorBufferChars] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (key.queryValue(name, &type, buffer, &size) != zt::platform::ERROR_SUCCESS)
        return false;
    if (type != zt::platform::REG_SZ && type != zt::platform::REG_EXPAND_SZ)
        return false;
    qsizetype length = qsizetype(size / sizeof(char16_t));
    while (length > 0 && buffer[length - 1] == 0)
        --length;
    out = QString(reinterpret_cast<const QChar *>(buffer), length);
    return true;
}

} // namespace

const zt::platform::StringTableRegistration hyperLinkTexts(
    "Panovex", {{CHyperLink::kCopyShortcutText, "Copy Shortcut"},
                {CHyperLink::kOpenInBrowserText, "Open In Browser"}});

CHyperLink::CHyperLink(QWidget *parent)
    : CHyperLink(QString(), parent)
{
}

CHyperLink::CHyperLink(const QString &text, QWidget *parent)
    : QWidget(parent), m_label(text)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    Init();
}

CHyperLink::~CHyperLink() = default;

void CHyperLink::SetLabel(const QString &label)
{
    m_label = label;
    CalcLabelRect();
    updateGeometry();
    update();
}

void CHyperLink::SetHyperLink(const QString &link)
{
    m_link = link;
    CalcLabelRect();
    update();
}

void CHyperLink::Init()
{
    m_linkCursor = QCursor(Qt::PointingHandCursor);
    if (m_drawsText) {
        m_linkFont = font();
        m_linkFont.setUnderline(true);
    }
    if (m_link.isEmpty())
        m_link = m_label;
    CalcLabelRect();
    if (m_drawsText)
        readUserLinkColors();
}

void CHyperLink::readUserLinkColors()
{
    zt::platform::RegKey key;
    if (key.open(zt::platform::HKEY_CURRENT_USER, QString::fromLatin1(kHyperLinkColorKey)) !=
        zt::platform::ERROR_SUCCESS)
        return;
    QString text;
    if (hyperLinkReadColorText(key, QStringLiteral("Anchor Color"), text)) {
        const std::uint32_t color = ParseColorString(text);
        if (color != kNoColor)
            m_clrLink = color;
    }
    if (hyperLinkReadColorText(key, QStringLiteral("Anchor Color Visited"), text)) {
        const std::uint32_t color = ParseColorString(text);
        if (color != kNoColor)
            m_clrVisited = color;
    }
}

std::uint32_t CHyperLink::ParseColorString(const QString &text)
{
    const qsizetype first = text.indexOf(u',');
    if (first < 0)
        return kNoColor;
    const qsizetype second = text.indexOf(u',', first + 1);
    if (second < 0)
        return kNoColor;
    const long red = hyperLinkLeadingNumber(QStringView(text).left(first));
    const long green = hyperLinkLeadingNumber(QStringView(text).mid(first + 1, second - first - 1));
    if (red == -1 || green == -1 || second + 1 >= text.size())
        return kNoColor;
    const long blue = hyperLinkLeadingNumber(QStringView(text).mid(second + 1));
    return (std::uint32_t(red) & 0xFFu) | ((std::uint32_t(green) & 0xFFu) << 8) |
           ((std::uint32_t(blue) & 0xFFu) << 16);
}

int CHyperLink::textFlags() const
{
    return int(m_alignment) | Qt::AlignTop | Qt::TextWordWrap;
}

bool CHyperLink::CalcLabelRect()
{
    if (m_label.isEmpty() && m_link.isEmpty()) {
        m_labelRect = QRect();
        return false;
    }
    m_labelRect = rect();
    if (m_drawsText)
        m_labelRect = QFontMetrics(m_linkFont).boundingRect(rect(), textFlags(), shownText()) &
                      rect();
    return true;
}

void CHyperLink::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_drawsText = picture.isNull();
    Init();
    updateGeometry();
    update();
}

void CHyperLink::SetTextAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal & (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight);
    if (m_alignment == Qt::Alignment())
        m_alignment = Qt::AlignLeft;
    CalcLabelRect();
    update();
}

QSize CHyperLink::sizeHint() const
{
    if (!m_drawsText)
        return m_picture.size().expandedTo(QSize(1, 1));
    return QFontMetrics(m_linkFont).size(Qt::TextSingleLine, shownText()).expandedTo(QSize(1, 1));
}

bool CHyperLink::Navigate()
{
    if (m_link.isEmpty())
        return false;
    // The shell's way and the chart library's way both go through the link opener here.
    if (!OpenLinkThroughOpener(m_link, m_launcher))
        return false;
    m_visited = true;
    update();
    return true;
}

bool CHyperLink::overLink(const QPoint &pos) const
{
    return m_labelRect.contains(pos);
}

void CHyperLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_drawsText) {
        painter.drawPixmap(0, 0, m_picture);
        return;
    }
    painter.setFont(m_linkFont);
    painter.setPen(hyperLinkQColor(m_visited ? m_clrVisited : m_clrLink));
    painter.drawText(m_labelRect, textFlags(), shownText());
    if (hasFocus() && m_drawFocusRect) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = m_labelRect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CHyperLink::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CalcLabelRect();
}

void CHyperLink::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_drawsText) {
        m_linkFont = font();
        m_linkFont.setUnderline(true);
        CalcLabelRect();
        update();
    }
}

bool CHyperLink::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (overLink(help->pos()) && !m_link.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_link, this, m_labelRect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void CHyperLink::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_drawsText)
        update();
}

void CHyperLink::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (m_drawsText)
        update();
}

void CHyperLink::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Navigate();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CHyperLink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && overLink(event->position().toPoint())) {
        setFocus(Qt::MouseFocusReason);
        m_pressed = true;
    }
    // Every press is the label's own: a right press waits for its release's menu.
    event->accept();
}

void CHyperLink::mouseMoveEvent(QMouseEvent *event)
{
    if (overLink(event->position().toPoint()) && !m_link.isEmpty())
        setCursor(m_linkCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        if (wasPressed && overLink(event->position().toPoint()))
            Navigate();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CHyperLink::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Double clicks are swallowed: the first click already opened the link.
    event->accept();
}

void CHyperLink::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu comes with the right button's release, never from the parent.
    event->accept();
}

QMenu *CHyperLink::makeMenu(std::initializer_list<std::pair<std::uint32_t, int>> items)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto &[textId, command] : items) {
        QAction *action = menu->addAction(panovexString(textId));
        connect(action, &QAction::triggered, this, [this, command = command] {
            OnMenuCommand(command);
        });
    }
    return menu;
}

void CHyperLink::ShowContextMenu(const QPoint &globalPos)
{
    if (!m_contextMenu)
        return;
    QMenu *menu = makeMenu({{kCopyShortcutText, kCopyShortcutCommand},
                            {kOpenInBrowserText, kOpenInBrowserCommand}});
    menu->popup(globalPos);
}

void CHyperLink::OnMenuCommand(int command)
{
    if (command == kCopyShortcutCommand) {
        if (QClipboard *clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(m_link);
        }
    } else if (command == kOpenInBrowserCommand) {
        Navigate();
    }
}

} // namespace kvx
