#include "Sharvel/Bars/ZTCustomizeSite.h"

#include "Panovex/ValueEntry/ToolbarDataHolder.h"
#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace kvx::nmZTUI {

namespace {

/// The object name of the quick access toolbar.
constexpr const char *kQuickAccessBarName = "QuickAccess";

/// Removes every action of `id` from `tree` and from the menus below it.
void customizeSiteRemoveCommand(QWidget *tree, unsigned id)
{
    const QList<QAction *> actions = tree->actions();
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu())
            customizeSiteRemoveCommand(menu, id);
        if (Commands::CCommandManager::CommandId(action) == id)
            tree->removeAction(action);
    }
}

} // namespace

CZTCustomizeSite::CZTCustomizeSite(CMainFrameBase *frame)
    : m_pFrame(frame)
{}

CZTCustomizeSite::~CZTCustomizeSite()
{
    for (ToolBar::CBarFieldAction *field : m_fields)
        field->ForgetSite();
}

bool CZTCustomizeSite::Contains(const std::vector<unsigned> &ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CZTCustomizeSite::MenuInfoAdd(QWidget *tree)
{
    if (tree)
        m_menuTrees.emplace_back(tree);
}

QWidget *CZTCustomizeSite::MenuInfoGetAt(int index) const
{
    if (index < 0 || index >= MenuInfoGetCount())
        return nullptr;
    return m_menuTrees[std::size_t(index)].data();
}

void CZTCustomizeSite::DeleteUnusedCustomizeCmdTreeNodes()
{
    for (int i = 0; i < MenuInfoGetCount(); ++i)
        if (QWidget *tree = MenuInfoGetAt(i))
            for (unsigned id : m_deletedMenuCommands)
                customizeSiteRemoveCommand(tree, id);
}

bool CZTCustomizeSite::OnCanInsertCommandToAnyCategory(unsigned commandId)
{
    if (Contains(m_deletedMenuCommands, commandId) || Contains(m_fixedCommands, commandId))
        return false;
    return commandId != 0;
}

bool CZTCustomizeSite::OnCanCustomizeCommand(unsigned commandId)
{
    return !Contains(m_fixedCommands, commandId);
}

ToolBar::CZTExtToolBar *CZTCustomizeSite::OnUserBarCreate(const QString &name, unsigned id,
                                                          ToolBar::CZTExtToolBar *bar)
{
    if (!m_pFrame)
        return nullptr;
    if (!bar)
        bar = new ToolBar::CZTExtToolBar(m_pFrame);
    bar->setWindowTitle(name);
    bar->SetBarId(id);
    m_pFrame->addToolBar(ToolBar::CZTExtToolBar::DockArea(bar->GetDockBarId()), bar);
    m_userBars.emplace_back(bar);
    return bar;
}

QToolBar *CZTCustomizeSite::QuickAccessBar()
{
    if (!m_pQuickAccess && m_pFrame) {
        m_pQuickAccess = new QToolBar(m_pFrame);
        m_pQuickAccess->setObjectName(QString::fromLatin1(kQuickAccessBarName));
        m_pFrame->addToolBar(Qt::TopToolBarArea, m_pQuickAccess);
    }
    return m_pQuickAccess;
}

bool CZTCustomizeSite::AddToUserBar(QAction *action, QToolBar *bar)
{
    const unsigned id = Commands::CCommandManager::CommandId(action);
    if (!bar || id == 0 || !OnCanInsertCommandToAnyCategory(id) || !OnCanCustomizeCommand(id))
        return false;
    for (QAction *present : bar->actions())
        if (Commands::CCommandManager::CommandId(present) == id)
            return false;
    bar->addAction(action);
    return true;
}

bool CZTCustomizeSite::AddToQuickAccess(QAction *action)
{
    const unsigned id = Commands::CCommandManager::CommandId(action);
    if (id == 0 || !OnCanInsertCommandToAnyCategory(id) || !OnCanCustomizeCommand(id))
        return false;
    return AddToUserBar(action, QuickAccessBar());
}

void CZTCustomizeSite::FillCommandContextMenu(QMenu &menu, QAction *action)
{
    const unsigned id = Commands::CCommandManager::CommandId(action);
    const bool allowed =
        id != 0 && OnCanInsertCommandToAnyCategory(id) && OnCanCustomizeCommand(id);
    QPointer<QAction> command(action);
    QAction *quick = menu.addAction(QObject::tr("Add to Quick Access Toolbar"));
    quick->setEnabled(allowed && m_pFrame);
    QObject::connect(quick, &QAction::triggered, quick, [this, command] {
        if (command)
            AddToQuickAccess(command);
    });
    for (const QPointer<QToolBar> &bar : m_userBars) {
        if (!bar)
            continue;
        QAction *place = menu.addAction(QObject::tr("Add to %1").arg(bar->windowTitle()));
        place->setEnabled(allowed);
        QPointer<QToolBar> target(bar);
        QObject::connect(place, &QAction::triggered, place, [this, command, target] {
            if (command && target)
                AddToUserBar(command, target);
        });
    }
}

ToolBar::CToolbarDataHolder *CZTCustomizeSite::Holder(unsigned commandId) const
{
    return m_pFrame ? m_pFrame->GetToolbarDataHolder(commandId) : nullptr;
}

bool CZTCustomizeSite::OnTextFieldInplaceTextGet(bool enabled, unsigned commandId, QString &text)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    if (!holder)
        return false;
    text = enabled ? holder->GetStringValue() : QString();
    return true;
}

bool CZTCustomizeSite::OnTextFieldInplaceTextSet(unsigned commandId, const QString &newText)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->OnTextFieldTextSet(m_pFrame, newText);
}

bool CZTCustomizeSite::OnTextFieldVerify(unsigned commandId, const QString &text) const
{
    return !m_pFrame || m_pFrame->OnTextFieldVerify(commandId, text);
}

bool CZTCustomizeSite::OnPopupListBoxInitContent(unsigned commandId, QListWidget &list)
{
    if (ToolBar::CToolbarDataHolder *holder = Holder(commandId))
        holder->FillToolbarListBox(&list);
    return false;
}

bool CZTCustomizeSite::OnPopupListBoxSelEndOK(unsigned commandId, QListWidget &list)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->OnListBoxSelEndOK(m_pFrame, list);
}

bool CZTCustomizeSite::OnPopupListBoxMeasureTrackSize(const ToolBar::CHolderButton &button,
                                                      unsigned commandId, QSize &size)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->GetListSize(&button, size);
}

bool CZTCustomizeSite::OnPopupListBoxItemDraw(const ToolBar::CHolderButton &button,
                                              unsigned commandId, QListWidget &list,
                                              QPainter &painter, const QRect &rect, int item,
                                              bool selected)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->OnListBoxItemDraw(&button, list, painter, rect, item, selected);
}

bool CZTCustomizeSite::OnPopupListBoxItemMeasure(const ToolBar::CHolderButton &button,
                                                 unsigned commandId, QListWidget &list, int item,
                                                 QSize &size)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->OnListBoxItemMeasure(&button, list, item, size);
}

bool CZTCustomizeSite::OnPopupListBoxGetStyles(unsigned commandId, unsigned &styles)
{
    ToolBar::CToolbarDataHolder *holder = Holder(commandId);
    return holder && holder->OnListBoxGetStyles(styles);
}

void CZTCustomizeSite::AddField(ToolBar::CBarFieldAction *field)
{
    if (field && std::find(m_fields.begin(), m_fields.end(), field) == m_fields.end())
        m_fields.push_back(field);
}

void CZTCustomizeSite::RemoveField(ToolBar::CBarFieldAction *field)
{
    std::erase(m_fields, field);
}

void CZTCustomizeSite::RefreshFields(unsigned commandId)
{
    for (ToolBar::CBarFieldAction *field : m_fields)
        if (field->CommandId() == commandId)
            field->RefreshText();
}

} // namespace kvx::nmZTUI
