#include "Sharvel/Ribbon/RibbonBar.h"

#include "Panovex/ValueEntry/GalleryBehaviors.h"
#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"
#include "Sharvel/Ribbon/RibbonCustomStyleNode.h"
#include "Sharvel/Ribbon/RibbonGalleryPopupMenuWnd.h"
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
#include <QtWidgets/QToolBar>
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

/// Whether `node` is a button that only opens its menu (no split part, 0x8 clear) and bears
/// the command of one of the menu's items (as Actions bears its first item's, Group Left):
/// such a button is not that command, whose state and text are the item's.
bool ribbonMenuOnlyButtonOfItsItem(const CRibbonNode &node)
{
    if (!ribbonHasMenu(node) || (node.GetFlags() & 0x8u))
        return false;
    const unsigned id = node.GetCmdID(false);
    for (int i = 0; id != 0 && i < node.GetNodeCount(); ++i)
        if (node.ElementAt(i)->GetCmdID(false) == id)
            return true;
    return false;
}

// A combo box: a text field with a drop-down list (0x2000), chosen only with 0x800.
constexpr unsigned kRibbonComboFlag = 0x2000u;
constexpr unsigned kRibbonReadOnlyFlag = 0x800u;

QToolBar *ribbonMakeToolBar(const char *name, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

} // namespace

CRibbonBar::CRibbonBar(Commands::CCommandManager &commands, CMainFrameBase *frame,
                       QWidget *parent)
    : QWidget(parent)
    , CZTCustomizeSite(frame)
    , m_commands(commands)
    , m_fileButton(new CRibbonButtonGallery(0, this))
    , m_quickAccess(ribbonMakeToolBar("ribbonQuickAccess", this))
    , m_tabs(new QTabBar(this))
    , m_rightButtons(ribbonMakeToolBar("ribbonRightButtons", this))
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ribbonBar"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    m_fileButton->setObjectName(QStringLiteral("ribbonFileButton"));
    m_fileButton->setPopupMode(QToolButton::InstantPopup);
    m_tabs->setExpanding(false);
    top->addWidget(m_fileButton);
    top->addWidget(m_quickAccess);
    top->addWidget(m_tabs, 1);
    top->addWidget(m_rightButtons);
    layout->addLayout(top);
    layout->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) { onTabClicked(index); });
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index >= 0)
            OnCmdRibbonMinimize();
    });
}

CRibbonBar::~CRibbonBar()
{
    // The fields leave the site while it is whole.
    for (QObject *field : m_fieldActions)
        delete field;
}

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
    m_pageFields.clear();
    for (QObject *field : m_fieldActions)
        delete field;
    m_fieldActions.clear();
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
        m_fileButton->SetCmdID(file->GetCmdID(false));
        m_fileButton->setToolTip(ScreenTipText(*file));
        auto *menu =
            new CRibbonGalleryPopupMenuWnd(CRibbonGalleryPopupMenuWnd::kTrackFileMenu, m_fileButton);
        makeMenu(*file, m_fileButton, menu);
        fillGalleryOnShow(menu, m_fileButton);
        m_fileButton->setMenu(menu);
        if (!file->CmdKeyTip().isEmpty())
            m_keyTargets.push_back({file->CmdKeyTip(), m_fileButton, -1});
    }
    m_fileButton->setVisible(m_fileButton->menu() != nullptr);
    fillToolBar(m_quickAccess, m_quickAccessNode);
    fillToolBar(m_rightButtons, m_rightNode);
    const CRibbonNode *pages = ribbonChildOfKind(root, EKind::TabPageCollection);
    if (!pages)
        return;
    m_tabs->blockSignals(true);
    for (int i = 0; i < pages->GetNodeCount(); ++i) {
        const CRibbonNode &page = *pages->ElementAt(i);
        m_pageButtons.emplace_back();
        m_pageFields.emplace_back();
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

std::vector<QWidget *> CRibbonBar::PageFields(int page) const
{
    if (page < 0 || page >= int(m_pageFields.size()))
        return {};
    return m_pageFields[std::size_t(page)];
}

CRibbonGalleryPopupMenuWnd *CRibbonBar::FileMenu() const
{
    return dynamic_cast<CRibbonGalleryPopupMenuWnd *>(m_fileButton->menu());
}

void CRibbonBar::fillToolBar(QToolBar *bar, const CRibbonNode *buttons)
{
    bar->clear();
    for (int i = 0; buttons && i < buttons->GetNodeCount(); ++i) {
        const CRibbonNode &node = *buttons->ElementAt(i);
        const unsigned id = node.GetCmdID(false);
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const QString text = CRibbonNode::ShownText(
            node.GetTextInToolbar().isEmpty() ? node.GetTextInMenu() : node.GetTextInToolbar());
        QAction *action = m_commands.Action(id, text);
        if (action->icon().isNull())
            action->setIcon(ribbonIconOf(node));
        bar->addAction(action);
        if (QWidget *button = bar->widgetForAction(action)) {
            if (node.CmdScreenTip())
                button->setToolTip(ScreenTipText(node));
            if (!node.CmdKeyTip().isEmpty())
                m_keyTargets.push_back({node.CmdKeyTip(), button, -1});
            if (auto *tool = qobject_cast<QToolButton *>(button); tool && ribbonHasMenu(node)) {
                tool->setMenu(makeMenu(node, tool));
                tool->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
    }
    bar->setVisible(!bar->actions().isEmpty());
}

void CRibbonBar::fillGalleryOnShow(CRibbonGalleryPopupMenuWnd *popup,
                                   CRibbonButtonGallery *button)
{
    CRibbonGalleryWnd &gallery = popup->Gallery();
    gallery.SetChosenHandler([this, popup, button](CToolBoxItemData &item) {
        OnRibbonGalleryItemSelEndOK(popup->Gallery(), popup, button, &item);
    });
    connect(popup, &QMenu::aboutToShow, this, [this, popup, button] {
        CRibbonGalleryWnd &shown = popup->Gallery();
        shown.ItemRemoveAll();
        popup->removeAction(popup->GalleryAction());
        OnRibbonGalleryInitContent(shown, popup, button);
        shown.UpdateToolBoxWnd();
        if (shown.ItemGetCount() > 0)
            popup->addAction(popup->GalleryAction());
    });
}

void CRibbonBar::OnRibbonGalleryInitContent(CRibbonGalleryWnd &gallery,
                                            CRibbonGalleryPopupMenuWnd *popup,
                                            CRibbonButtonGallery *button)
{
    ToolBar::IGalleryBehaviors *behaviors = Frame() ? Frame()->GetGalleryHoldersEnum() : nullptr;
    if (behaviors)
        behaviors->OnRibbonGalleryInitContent(gallery, popup, button);
}

void CRibbonBar::OnRibbonGalleryItemSelEndOK(CRibbonGalleryWnd &gallery,
                                             CRibbonGalleryPopupMenuWnd *popup,
                                             CRibbonButtonGallery *button, CToolBoxItemData *item)
{
    if (popup)
        popup->close();
    ToolBar::IGalleryBehaviors *behaviors = Frame() ? Frame()->GetGalleryHoldersEnum() : nullptr;
    if (behaviors)
        behaviors->OnRibbonGalleryItemSelEndOK(gallery, popup, button, item);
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
            if (child.Kind() == EKind::Button && (child.GetFlags() & kRibbonComboFlag)) {
                layout->addWidget(makeField(child, layout->parentWidget(), page), row, column);
                if (++row == 3) {
                    row = 0;
                    ++column;
                }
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

QWidget *CRibbonBar::makeField(const CRibbonNode &node, QWidget *parent, int page)
{
    const unsigned id = node.GetCmdID(false);
    Commands::CCommandField field;
    field.m_bComboBox = true;
    field.m_bEditable = !(node.GetFlags() & kRibbonReadOnlyFlag);
    field.m_nTextFieldWidth = node.GetTextFieldWidth();
    field.m_nDropDownWidth = node.GetDropDownWidth();
    QAction *command = m_commands.Action(id, CRibbonNode::ShownText(node.GetTextInToolbar()));
    auto *action = new ToolBar::CBarFieldAction(id, field, this, command, nullptr);
    m_fieldActions.push_back(action);
    QWidget *widget = action->requestWidget(parent);
    widget->setToolTip(ScreenTipText(node));
    if (page >= 0 && page < int(m_pageFields.size()))
        m_pageFields[std::size_t(page)].push_back(widget);
    if (!node.CmdKeyTip().isEmpty())
        m_keyTargets.push_back({node.CmdKeyTip(), widget, page});
    return widget;
}

QToolButton *CRibbonBar::makeButton(const CRibbonNode &node, int page)
{
    const unsigned id = node.GetCmdID(false);
    QToolButton *button = nullptr;
    if (const auto *custom = dynamic_cast<const Nodes::CCustomStyleRibbonNode *>(&node)) {
        if (const SToolButtonClass *buttonClass = custom->ButtonClass())
            button = buttonClass->create(nullptr);
    }
    CRibbonButtonGallery *gallery = nullptr;
    if (!button && node.Kind() == EKind::Gallery) {
        gallery = new CRibbonButtonGallery(id);
        button = gallery;
    }
    if (!button)
        button = new QToolButton;
    QAction *action = nullptr;
    if (id && ribbonMenuOnlyButtonOfItsItem(node)) {
        // The button's own face, always open; the command stays its menu item's.
        action = new QAction(CRibbonNode::ShownText(node.GetTextInToolbar()), button);
        action->setProperty(Commands::CCommandManager::kCommandIdProperty, id);
    } else if (id) {
        action = m_commands.Action(id, CRibbonNode::ShownText(node.GetTextInToolbar()));
    }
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
    if (const auto *custom = dynamic_cast<const Nodes::CCustomStyleRibbonNode *>(&node))
        custom->OnRibbonCreateBarButton(button);
    if (gallery) {
        auto *popup = new CRibbonGalleryPopupMenuWnd(0, gallery);
        fillGalleryOnShow(popup, gallery);
        gallery->setMenu(popup);
        gallery->setPopupMode(QToolButton::InstantPopup);
    } else if (ribbonHasMenu(node)) {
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

QMenu *CRibbonBar::makeMenu(const CRibbonNode &owner, QWidget *parent, QMenu *into)
{
    QMenu *menu = into ? into : new QMenu(parent);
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

bool CRibbonBar::atKeyTipLevel(const SKeyTarget &target, int level) const
{
    if (level < 0)
        return target.widget == m_tabs || target.page < 0;
    return target.widget != m_tabs && target.page == level;
}

void CRibbonBar::showKeyTips(int page)
{
    hideKeyTips();
    m_keyTipPage = page;
    for (const SKeyTarget &target : m_keyTargets) {
        if (!atKeyTipLevel(target, page))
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
    m_typedKeys.clear();
}

void CRibbonBar::runKeyTarget(const SKeyTarget &target)
{
    if (target.widget == m_tabs) {
        m_tabs->setCurrentIndex(target.page);
        if (m_minimized)
            showPageWhileMinimized(true);
        showKeyTips(target.page);
        return;
    }
    hideKeyTips();
    // The page shown over the minimised bar goes once its control ran.
    if (m_peeking)
        QMetaObject::invokeMethod(
            this, [this] { showPageWhileMinimized(false); }, Qt::QueuedConnection);
    if (target.widget == m_fileButton) {
        m_fileButton->showMenu();
        return;
    }
    if (auto *button = qobject_cast<QToolButton *>(target.widget)) {
        // A button that is only its drop-down opens it, as a click on it does.
        if (button->menu() && button->popupMode() == QToolButton::InstantPopup)
            button->showMenu();
        else
            button->click();
        return;
    }
    target.widget->setFocus(Qt::ShortcutFocusReason);
}

bool CRibbonBar::TranslateMainFrameMessage(QEvent *message)
{
    if (message->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(message);
    const bool alt = key->key() == Qt::Key_Alt && !(key->modifiers() & ~Qt::AltModifier);
    if (!alt && !KeyTipsShown())
        return false;
    if (alt)
        setFocus(Qt::ShortcutFocusReason);
    keyPressEvent(key);
    return true;
}

void CRibbonBar::SetFileButtonImage(const QImage &image)
{
    m_fileImage = image;
    m_fileButton->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    m_fileButton->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly
                                                    : Qt::ToolButtonTextBesideIcon);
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
    event->accept();
    const QString typed = m_typedKeys + event->text().toUpper();
    const int level = m_keyTipPage;
    bool prefix = false;
    for (const SKeyTarget &target : m_keyTargets) {
        if (!atKeyTipLevel(target, level))
            continue;
        const QString tip = target.keyTip.toUpper();
        if (tip == typed) {
            const SKeyTarget chosen = target;
            runKeyTarget(chosen);
            return;
        }
        if (tip.startsWith(typed))
            prefix = true;
    }
    // A key that begins no tip is dropped; the tips stay for a new try.
    m_typedKeys = prefix ? typed : QString();
}

} // namespace kvx::nmZTUI::Ribbons
