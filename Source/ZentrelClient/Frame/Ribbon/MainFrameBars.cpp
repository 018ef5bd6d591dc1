#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"

#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Bars/StandardTool.h"
#include "Sharvel/Bars/ZTExtMenuBar.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "ZentrelClient/Frame/FrameListCommands.h"
#include "ZentrelClient/Frame/Ribbon/ChartStylePopup.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/Ribbon/RibbonDataProvider.h"
#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"
#include "ZentrelClient/Frame/Ribbon/WindowListMenu.h"
#include "ZentrelClient/Frame/Ribbon/ZentrelFiller.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace kvx {

namespace {

/// Arms one idle pass of the window's command states after what can change them: another
/// chart window made current, the focus moved, a click or a key of the user ended in the
/// window (a selection, an edit, a command of a panel). The same pass gives the quick access
/// bar's Undo and Redo the frame's tips (the step they would take back or do again).
class CCommandStateWatch final : public QObject
{
public:
    explicit CCommandStateWatch(CMainFrameBase &frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        m_tips.setSingleShot(true);
        m_tips.setInterval(0);
        connect(&m_tips, &QTimer::timeout, this, [this] { refreshTips(); });
        if (QMdiArea *area = frame.MdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this] { note(); });
        connect(qApp, &QApplication::focusChanged, this, [this] { note(); });
        qApp->installEventFilter(this);
        note();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            if (auto *widget = qobject_cast<QWidget *>(watched);
                widget && widget->window() == &m_frame)
                note();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void note()
    {
        m_frame.Commands().NoteChanged();
        if (!m_tips.isActive())
            m_tips.start();
    }

    void refreshTips()
    {
        CFrameToolbarHooks::RefreshLevels(
            dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(m_frame.GetGalleryHoldersEnum()),
            CActiveViewProvider::ActiveView(&m_frame));
        auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(m_frame.RibbonHolder());
        QToolBar *quick =
            holder && holder->RibbonWindow() ? holder->Bar()->QuickAccessBar() : nullptr;
        if (!quick)
            return;
        for (unsigned id : {CFrameToolbarHooks::kUndoCommand, CFrameToolbarHooks::kRedoCommand}) {
            QAction *action = m_frame.Commands().FindAction(id);
            QWidget *button = action ? quick->widgetForAction(action) : nullptr;
            QString tip;
            if (button && m_frame.GetToolbarTipText(id, tip))
                button->setToolTip(tip);
        }
    }

    CMainFrameBase &m_frame;
    QTimer m_tips;
};

/// The ribbon's buttons whose own command only drops their menu: Show (View tab), Calculation
/// Options, Select, Anchor and Co-worker.
constexpr unsigned kMenuOwnerCommands[] = {nmCommand::kShowFeatures, nmCommand::kCalculationOptions,
                                           nmCommand::kSelectMenu, nmCommand::kAnchorMenu,
                                           nmCommand::kAddCoWorker};

nmZTUI::ToolBar::CDataHoldersMap *framesHolders(CMainFrameBase &frame)
{
    return dynamic_cast<nmZTUI::ToolBar::CDataHoldersMap *>(frame.GetGalleryHoldersEnum());
}

} // namespace

CMainFrameBars::CMainFrameBars(CMainFrameBase &frame, CZentrelBaseApp *app)
    : m_frame(frame)
    , m_pMinimize(new CRibbonMinimize(frame))
    , m_pLists(std::make_unique<CFrameListCommands>(frame, app))
{}

CMainFrameBars::~CMainFrameBars() = default;

std::unique_ptr<IMainFrameRibbon> CMainFrameBars::MakeRibbon()
{
    if (!m_pProvider)
        m_pProvider = std::make_unique<nmZTUI::Ribbons::CRibbonDataProvider>(&m_frame);
    std::unique_ptr<nmZTUI::Ribbons::CRibbonHolder> holder = m_pProvider->MakeRibbon();
    nmZTUI::ToolBar::CDataHoldersMap *holders = framesHolders(m_frame);
    if (holder && holders && holder->Bar()) {
        using namespace nmZTUI::ToolBar;
        nmZTUI::Ribbons::CRibbonBar *bar = holder->Bar();
        holders->AddDataHolder(bar, HolderFontSize, kFontSize);
        holders->AddDataHolder(bar, HolderFontFace, kFontFace);
        holders->AddDataHolder(bar, HolderScale, kZoomScale);
        holders->AddDataHolder(bar, HolderLevel, kShowLevel);
        holders->AddDataHolder(bar, HolderGroups, kGroups);
    }
    // A button whose command the frame names the chart-style popup for (Chart Styles) drops
    // the chart-style gallery; the menu that holds the window list's place (Switch) lists the
    // chart windows, and menus holding the frame's lists' places show those lists.
    for (int page = 0; holder && holder->Bar() && page < holder->Bar()->Tabs()->count(); ++page)
        for (QToolButton *button : holder->Bar()->PageButtons(page)) {
            if (button->defaultAction() &&
                m_frame.GetPopupTypeById(nmZTUI::Commands::CCommandManager::CommandId(
                    button->defaultAction())) == CFrameToolbarHooks::kChartStylesPopup)
                CChartStylePopup::Attach(m_frame.Commands(), *button);
            if (button->menu()) {
                CWindowListMenu::Attach(button->menu(), m_frame.MdiArea());
                m_pLists->Watch(button->menu());
            }
        }
    return holder;
}

void CMainFrameBars::MakeToolbars()
{
    if (m_pTools)
        return;
    m_pFiller = std::make_unique<nmZTUI::DataFilling::CZentrelFiller>(&m_frame.Commands());
    m_pTools = std::make_unique<nmZTUI::ToolBar::CStandardTool>(&m_frame, &m_frame.Commands());
    m_pTools->Create(m_pFiller.get());
    m_pTools->AfterCreate(m_pFiller.get());
    m_pMinimize->Attach();
    // The new buttons show their commands' states from the first idle pass on (a command
    // nobody carries out greyed), and again after every change that can move them.
    new CCommandStateWatch(m_frame);
}

nmZTUI::ToolBar::CZTExtToolBar *CMainFrameBars::InsertToolbar() const
{
    if (!m_pTools)
        return nullptr;
    for (nmZTUI::ToolBar::CZTExtToolBar *bar : m_pTools->Bars())
        if (bar->GetBarId() == nmZTUI::DataFilling::CZentrelFiller::kInsertToolbarId)
            return bar;
    return nullptr;
}

QToolButton *CMainFrameBars::RibbonButton(unsigned commandId) const
{
    auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(m_frame.RibbonHolder());
    nmZTUI::Ribbons::CRibbonBar *bar = holder && holder->RibbonWindow() ? holder->Bar() : nullptr;
    for (int page = 0; bar && page < bar->Tabs()->count(); ++page)
        for (QToolButton *button : bar->PageButtons(page))
            if (button->defaultAction() &&
                nmZTUI::Commands::CCommandManager::CommandId(button->defaultAction()) == commandId)
                return button;
    return nullptr;
}

void CMainFrameBars::DeleteCommand(unsigned commandId)
{
    auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(m_frame.RibbonHolder());
    if (nmZTUI::Ribbons::CRibbonBar *bar = holder ? holder->Bar() : nullptr)
        bar->DeleteCommand(commandId);
}

bool CMainFrameBars::HasEnabledMenuItem(unsigned commandId) const
{
    QToolButton *button = RibbonButton(commandId);
    if (!button || !button->menu())
        return false;
    for (QAction *item : button->menu()->actions()) {
        const unsigned id = nmZTUI::Commands::CCommandManager::CommandId(item);
        if (id != 0 && id != commandId && m_frame.CommandRoute().State(id).m_bEnabled)
            return true;
    }
    return false;
}

void CMainFrameBars::RegisterCommands(nmZTUI::Commands::CCommandTable &commands)
{
    // A button whose command only drops its menu is usable while an item of the menu is; its
    // command (a key tip, a command sent by id) drops the menu.
    for (unsigned owner : kMenuOwnerCommands) {
        commands.Register(
            owner,
            [this](unsigned id) {
                if (QToolButton *button = RibbonButton(id); button && button->menu())
                    button->showMenu();
            },
            [this, owner](nmZTUI::Commands::CCmdUIState &state) {
                state.Enable(HasEnabledMenuItem(owner));
            });
    }
    m_pLists->Register(commands);
    // The window list's place stands for the list it shows in its menu: it cannot be chosen.
    commands.Register(
        CWindowListMenu::kPlaceholderCommand, [](unsigned) {},
        [](nmZTUI::Commands::CCmdUIState &state) { state.Enable(false); });
    commands.Register(
        nmZTUI::DataFilling::CZentrelFiller::kToggleInsertToolbar,
        [this](unsigned) {
            if (nmZTUI::ToolBar::CZTExtToolBar *bar = InsertToolbar())
                bar->setVisible(!bar->isVisible());
        },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            nmZTUI::ToolBar::CZTExtToolBar *bar = InsertToolbar();
            state.Enable(bar != nullptr);
            state.SetCheck(bar && bar->isVisible() ? 1 : 0);
        });
}

} // namespace kvx
