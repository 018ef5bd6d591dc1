#include "Panovex/Panels/ZTStaticToolBar.h"

#include "Panovex/Panels/CommandWindow.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace kvx::nmZTUI::ToolBar {

CZTStaticToolBar::CZTStaticToolBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
    setFocusPolicy(Qt::StrongFocus);
}

CZTStaticToolBar::~CZTStaticToolBar() = default;

int CZTStaticToolBar::AddButton(std::uint32_t command, const QIcon &icon, const QString &text)
{
    auto *button = new QToolButton(this);
    button->setIcon(icon);
    button->setText(text);
    button->setToolTip(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    m_layout->insertWidget(static_cast<int>(m_buttons.size()), button);
    m_buttons.push_back({button, command});
    connect(button, &QToolButton::clicked, this, [this, button] {
        for (std::size_t i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i].button == button)
                sendCommand(static_cast<int>(i));
    });
    return static_cast<int>(m_buttons.size()) - 1;
}

int CZTStaticToolBar::RemoveButton(int index, bool)
{
    if (index < 0 || index >= GetButtonsCount())
        return 0;
    if (m_nLit == index)
        m_nLit = -1;
    else if (m_nLit > index)
        --m_nLit;
    delete m_buttons[static_cast<std::size_t>(index)].button;
    m_buttons.erase(m_buttons.begin() + index);
    if (m_nHighlight >= GetButtonsCount())
        m_nHighlight = GetButtonsCount() - 1;
    return 1;
}

void CZTStaticToolBar::EnableButtons(const std::function<bool(std::uint32_t)> &enabled)
{
    for (const CButton &each : m_buttons)
        if (each.button)
            each.button->setEnabled(enabled(each.command));
}

bool CZTStaticToolBar::RemoveCommandButton(std::uint32_t command)
{
    for (int at = 0; at < GetButtonsCount(); ++at)
        if (GetButtonCommand(at) == command)
            return RemoveButton(at) == 1;
    return false;
}

QToolButton *CZTStaticToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetButtonsCount() ? m_buttons[static_cast<std::size_t>(index)].button
                                                   : nullptr;
}

std::uint32_t CZTStaticToolBar::GetButtonCommand(int index) const
{
    return index >= 0 && index < GetButtonsCount() ? m_buttons[static_cast<std::size_t>(index)].command
                                                   : 0;
}

QWidget *CZTStaticToolBar::GetOwner() const
{
    return m_owner ? m_owner : parentWidget();
}

bool CZTStaticToolBar::IsButtonHighlighted(int index) const
{
    return index >= 0 && index == m_nLit;
}

void CZTStaticToolBar::setHighlighted(int index, bool on)
{
    QToolButton *button = GetButton(index);
    if (!button)
        return;
    m_nLit = on ? index : (m_nLit == index ? -1 : m_nLit);
    button->setBackgroundRole(on ? QPalette::Highlight : QPalette::Button);
    button->setAutoFillBackground(on);
    button->repaint();
}

int CZTStaticToolBar::DoStepIndex(int step)
{
    const int count = GetButtonsCount();
    if (count == 0)
        return m_nHighlight;
    const int old = m_nHighlight;
    const int next = ((old + step) % count + count) % count;
    if (next != old || m_nLit != next) {
        setHighlighted(old, false);
        m_nHighlight = next;
        setHighlighted(next, true);
    }
    return m_nHighlight;
}

void CZTStaticToolBar::sendCommand(int index)
{
    // A disabled button's command is not the user's to give, from the keyboard either.
    const QToolButton *button = GetButton(index);
    if (!button || !button->isEnabled())
        return;
    kvx::sendCommand(GetOwner(), m_buttons[static_cast<std::size_t>(index)].command);
}

void CZTStaticToolBar::focusInEvent(QFocusEvent *event)
{
    // The first button becomes the keyboard position; it lights up with the first arrow key.
    m_nHighlight = 0;
    QWidget::focusInEvent(event);
}

void CZTStaticToolBar::focusOutEvent(QFocusEvent *event)
{
    setHighlighted(m_nLit, false);
    QWidget::focusOutEvent(event);
}

void CZTStaticToolBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (m_nHighlight >= 0 && m_nHighlight < GetButtonsCount())
            sendCommand(m_nHighlight);
        break;
    case Qt::Key_Left:
        DoStepIndex(-1);
        break;
    case Qt::Key_Right:
        DoStepIndex(+1);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kvx::nmZTUI::ToolBar
