#include "Sharvel/Ribbon/RibbonBar.h"

#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Ribbon/RibbonNode.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace kvx::nmZTUI::Ribbons {

namespace {

using EKind = CRibbonNode::EKind;

const CRibbonNode *ribbonChildOfKind(const CRibbonNode *root, EKind kind)
{
    if (!root)
        return nullptr;
    if (root->Kind() == kind)
        return root;
    for (int i = 0; i < root->GetNodeCount(); ++i) {
        if (root->ElementAt(i)->Kind() == kind)
            return root->ElementAt(i);
    }
    return nullptr;
}

QIcon ribbonIconOf(const CRibbonNode &node)
{
    if (!node.LargeIcon().isNull())
        return QIcon(QPixmap::fromImage(node.LargeIcon()));
    if (!node.SmallIcon().isNull())
        return QIcon(QPixmap::fromImage(node.SmallIcon()));
    if (!node.CustomIcon().isNull())
        return QIcon(QPixmap::fromImage(node.CustomIcon()));
    return {};
}

// A node with a drop-down menu (the kit flags 0x8 and 0x40).
bool ribbonHasMenu(const CRibbonNode &node)
{
    return (node.GetFlags() & 0x48u) && node.GetNodeCount() > 0;
}

} // namespace

CRibbonBar::CRibbonBar(Commands::CCommandManager &commands, QWidget *parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_fileButton(new QToolButton(this))
    , m_tabs(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ribbonBar"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    m_fileButton->setPopupMode(QToolButton::InstantPopup);
    top->addWidget(m_fileButton);
    top->addWidget(m_tabs, 1);
    layout->addLayout(top);
    layout->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

CRibbonBar::~CRibbonBar() = default;

QString CRibbonBar::ScreenTipText(const CRibbonNode &node)
{
    const auto &tip = node.CmdScreenTip();
    if (!tip)
        return {};
    QString text = QStringLiteral("<b>%1</b>").arg(tip->caption.toHtmlEscaped());
    if (!tip->mainText.isEmpty())
        text += QStringLiteral("<p>%1</p>").arg(tip->mainText.toHtmlEscaped());
    if (tip->secondaryCaption && !tip->secondaryCaption->isEmpty())
        text += QStringLiteral("<hr/><i>%1</i>").arg(tip->secondaryCaption->toHtmlEscaped());
    return text;
}

void CRibbonBar::SetButtons(const CRibbonNode *root)
{
    hideKeyTips();
    m_keyTargets.clear();
    m_pageButtons.clear();
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    delete m_fileButton->menu();
    m_fileButton->setMenu(nullptr);

    if (const CRibbonNode *file = ribbonChildOfKind(root, EKind::File)) {
        m_fileButton->setText(tr("File"));
        m_fileButton->setToolTip(ScreenTipText(*file));
        m_fileButton->setMenu(makeMenu(*file, m_fileButton));
        if (!file->CmdKeyTip().isEmpty())
            m_keyTargets.push_back({file->CmdKeyTip(), m_fileButton, -1});
    }
    m_fileButton->setVisible(m_fileButton->menu() != nullptr);
    const CRibbonNode *pages = ribbonChildOfKind(root, EKind::TabPageCollection);
    if (!pages)
        return;
    m_tabs->blockSignals(true);
    for (int i = 0; i < pages->GetNodeCount(); ++i) {
        const CRibbonNode &page = *pages->ElementAt(i);
        m_pageButtons.emplace_back();
        m_tabs->addTab(CRibbonNode::ShownText(page.GetTextInToolbar()));
        m_pages->addWidget(makePage(page, i));
        if (!page.CmdKeyTip().isEmpty())
            m_keyTargets.push_back({page.CmdKeyTip(), m_tabs, i});
    }
    m_tabs->blockSignals(false);
    m_commands.NoteChanged();
    const int selected = pages->PageSelection();
    if (selected >= 0 && selected < m_tabs->count()) {
        m_tabs->setCurrentIndex(selected);
        m_pages->setCurrentIndex(selected);
    }
}

std::vector<QToolButton *> CRibbonBar::PageButtons(int page) const
{
    if (page < 0 || page >= int(m_pageButtons.size()))
        return {};
    return m_pageButtons[std::size_t(page)];
}

QWidget *CRibbonBar::makePage(const CRibbonNode &page, int index)
{
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < page.GetNodeCount(); ++i) {
        const CRibbonNode &child = *page.ElementAt(i);
        if (child.Kind() == EKind::Group)
            layout->addWidget(makeGroup(child, index));
    }
    layout->addStretch(1);
    return widget;
}

QWidget *CRibbonBar::makeGroup(const CRibbonNode &group, int page)
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    int column = 0;
    int row = 0;
    addControls(group, layout, column, row, page);
    auto *caption = new QLabel(CRibbonNode::ShownText(group.GetTextInToolbar()), frame);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption, 3, 0, 1, qMax(1, column + (row > 0 ? 1 : 0)));
    for (int i = 0; i < group.GetNodeCount(); ++i) {
        const CRibbonNode &child = *group.ElementAt(i);
        if (child.Kind() != EKind::DialogLauncher)
            continue;
        QToolButton *launcher = makeButton(child, page);
        launcher->setText(QStringLiteral("\u2198"));
        launcher->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(launcher, 3, qMax(1, column + (row > 0 ? 1 : 0)),
                          Qt::AlignRight | Qt::AlignBottom);
    }
    return frame;
}

void CRibbonBar::addControls(const CRibbonNode &parent, QGridLayout *layout, int &column, int &row,
                             int page)
{
    for (int i = 0; i < parent.GetNodeCount(); ++i) {
        const CRibbonNode &child = *parent.ElementAt(i);
        switch (child.Kind()) {
        case EKind::ToolGroup: {
            addControls(child, layout, column, row, page);
            break;
        }
        case EKind::Label: {
            auto *label = new QLabel(CRibbonNode::ShownText(child.GetTextInToolbar()));
            layout->addWidget(label, row, column);
            if (++row == 3) {
                row = 0;
                ++column;
            }
            break;
        }
        case EKind::Button:
        case EKind::Gallery: {
            if (child.GetCmdID(false) == 0) {
                auto *line = new QFrame;
                line->setFrameShape(QFrame::VLine);
                if (row > 0)
                    ++column;
                row = 0;
                layout->addWidget(line, 0, column++, 3, 1);
                break;
            }
            QToolButton *button = makeButton(child, page);
            if (child.RibbonILV_Get() >= 2) {
                if (row > 0)
                    ++column;
                row = 0;
                layout->addWidget(button, 0, column++, 3, 1);
            } else {
                layout->addWidget(button, row, column);
                if (++row == 3) {
                    row = 0;
                    ++column;
                }
            }
            break;
        }
        default:
            break;
        }
    }
}

QToolButton *CRibbonBar::makeButton(const CRibbonNode &node, int page)
{
    auto *button = new QToolButton;
    const unsigned id = node.GetCmdID(false);
    QAction *action =
        id ? m_commands.Action(id, CRibbonNode::ShownText(node.GetTextInToolbar())) : nullptr;
    if (action) {
        button->setDefaultAction(action);
        if (action->icon().isNull())
            action->setIcon(ribbonIconOf(node));
    }
    button->setText(CRibbonNode::ShownText(node.GetTextInToolbar()));
    button->setIcon(ribbonIconOf(node));
    const QString tip = ScreenTipText(node);
    button->setToolTip(tip);
    switch (node.RibbonILV_Get()) {
    case 2:
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        break;
    case 1:
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        break;
    default:
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(16, 16));
        break;
    }
    button->setProperty("ztRibbonSizeLevel", node.RibbonILV_Get());
    if (ribbonHasMenu(node)) {
        button->setMenu(makeMenu(node, button));
        button->setPopupMode((node.GetFlags() & 0x8u) ? QToolButton::MenuButtonPopup
                                                      : QToolButton::InstantPopup);
    }
    if (page >= 0 && page < int(m_pageButtons.size()))
        m_pageButtons[std::size_t(page)].push_back(button);
    if (!node.CmdKeyTip().isEmpty())
        m_keyTargets.push_back({node.CmdKeyTip(), button, page});
    return button;
}

QMenu *CRibbonBar::makeMenu(const CRibbonNode &owner, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    m_commands.WatchMenu(menu);
    for (int i = 0; i < owner.GetNodeCount(); ++i) {
        const CRibbonNode &item = *owner.ElementAt(i);
        const unsigned id = item.GetCmdID(false);
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        const QString text =
            item.GetTextInMenu().isEmpty() ? item.GetTextInToolbar() : item.GetTextInMenu();
        if (item.GetNodeCount() > 0) {
            QMenu *sub = makeMenu(item, menu);
            sub->setTitle(text);
            menu->addMenu(sub);
            continue;
        }
        QAction *action = m_commands.Action(id, text);
        if (action->icon().isNull())
            action->setIcon(ribbonIconOf(item));
        menu->addAction(action);
    }
    return menu;
}

void CRibbonBar::showKeyTips(int page)
{
    hideKeyTips();
    m_keyTipPage = page;
    for (const SKeyTarget &target : m_keyTargets) {
        if (target.page != page && !(page < 0 && target.widget == m_fileButton))
            continue;
        QWidget *over = target.widget;
        QPoint at = over->mapTo(this, QPoint(over->width() / 2, over->height() - 4));
        if (over == m_tabs && target.page >= 0)
            at = m_tabs->mapTo(this, m_tabs->tabRect(target.page).center());
        auto *label = new QLabel(target.keyTip, this);
        label->setObjectName(QStringLiteral("ribbonKeyTip"));
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        label->adjustSize();
        label->move(at);
        label->show();
        label->raise();
        m_keyTipLabels.push_back(label);
    }
}

void CRibbonBar::hideKeyTips()
{
    for (QLabel *label : m_keyTipLabels)
        delete label;
    m_keyTipLabels.clear();
    m_keyTipPage = -1;
}

void CRibbonBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Alt) {
        if (KeyTipsShown())
            hideKeyTips();
        else
            showKeyTips(-1);
        return;
    }
    if (!KeyTipsShown()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        hideKeyTips();
        return;
    }
    const QString key = event->text().toUpper();
    const int shownPage = m_keyTipPage;
    for (const SKeyTarget &target : m_keyTargets) {
        if (target.keyTip.toUpper() != key)
            continue;
        if (shownPage < 0 && target.widget == m_tabs) {
            m_tabs->setCurrentIndex(target.page);
            showKeyTips(target.page);
            return;
        }
        if (shownPage < 0 && target.widget == m_fileButton) {
            hideKeyTips();
            m_fileButton->showMenu();
            return;
        }
        if (shownPage >= 0 && target.page == shownPage) {
            hideKeyTips();
            if (auto *button = qobject_cast<QToolButton *>(target.widget))
                button->click();
            return;
        }
    }
    event->accept();
}

} // namespace kvx::nmZTUI::Ribbons
