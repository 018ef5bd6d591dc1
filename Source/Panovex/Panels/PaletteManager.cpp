#include "Panovex/Panels/PaletteManager.h"

#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Panels/PaletteHolderBar.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <set>

namespace kvx::nmZTUI {

namespace {

Qt::DockWidgetArea paletteDockArea(unsigned dockBarId)
{
    switch (dockBarId) {
    case 0xE81B:
        return Qt::TopDockWidgetArea;
    case 0xE81D:
        return Qt::RightDockWidgetArea;
    case 0xE81E:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

void fillPaletteMenu(QMenu &menu, const std::vector<CPanovexLoadedMenuItem> &items,
                     QMainWindow *frame)
{
    for (const CPanovexLoadedMenuItem &item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.popup.empty()) {
            fillPaletteMenu(*menu.addMenu(item.text), item.popup, frame);
        } else if (ICommandWindow *window = commandWindowOf(frame)) {
            // The frame's own action: its state and its trigger are the frame's.
            menu.addAction(window->CommandAction(item.command, item.text));
            window->WatchCommandMenu(&menu);
        } else {
            const std::uint32_t command = item.command;
            QPointer<QMainWindow> receiver(frame);
            menu.addAction(item.text, &menu,
                           [receiver, command] { postCommand(receiver, command); });
        }
    }
}

} // namespace

CPaletteManager::CPaletteManager() = default;
CPaletteManager::CPaletteManager(const CPaletteManager &other) = default;
CPaletteManager &CPaletteManager::operator=(const CPaletteManager &other) = default;

CPaletteManager::~CPaletteManager()
{
    for (auto &[id, holder] : m_bars)
        delete holder.data();
}

CPaletteHolderBar *CPaletteManager::FindBarHolder(unsigned id) const
{
    const auto found = m_bars.find(id);
    return found == m_bars.end() ? nullptr : found->second.data();
}

CZTPalette *CPaletteManager::GetPalette(unsigned id) const
{
    const CPaletteHolderBar *holder = FindBarHolder(id);
    return holder ? holder->GetPalette() : nullptr;
}

CPaletteHolderBar *CPaletteManager::makeHolder(unsigned controlId, QMainWindow *frame, int size,
                                               unsigned dockBarId)
{
    auto *holder = new CPaletteHolderBar(controlId, frame);
    const Qt::DockWidgetArea area = paletteDockArea(dockBarId);
    const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    holder->resize(across ? holder->width() : size, across ? size : holder->height());
    return holder;
}

bool CPaletteManager::attach(CPaletteHolderBar *holder, unsigned paletteId, unsigned controlId)
{
    CZTPalette *palette = m_pDockSite->CreatePalette(paletteId, this, holder);
    if (!palette)
        return false;
    holder->AttachPalette(palette);
    m_bars[paletteId] = holder;
    if (paletteId == kReportPalette)
        m_nReportBarId = controlId;
    else if (paletteId == kSummaryPalette)
        m_nSummaryBarId = controlId;
    return true;
}

int CPaletteManager::MakeInitialLayout(const DockBarInfo *records, int count)
{
    if (!m_pDockSite || (count > 0 && !records))
        return -1;
    unsigned controlId = kFirstControlId;
    for (int r = 0; r < count; ++r) {
        const DockBarInfo &record = records[r];
        if (record.palettes.empty())
            continue;
        QMainWindow *frame = m_pDockSite->GetSiteFrame();
        if (!frame)
            return -1;
        const Qt::DockWidgetArea area = paletteDockArea(record.nDockBarID);
        const Qt::Orientation sizeAcross = area == Qt::TopDockWidgetArea
                                                   || area == Qt::BottomDockWidgetArea
                                               ? Qt::Vertical
                                               : Qt::Horizontal;
        const unsigned mainId = controlId++;
        CPaletteHolderBar *main = makeHolder(mainId, frame, record.nSize, record.nDockBarID);
        frame->addDockWidget(area, main);
        main->setVisible(record.bVisible);
        if (!attach(main, record.palettes.front().first, mainId))
            return -1;
        const QSize floating = main->GetPalette()->GetPreferFloatingSize().expandedTo(
            main->GetPalette()->GetMinFloatingSize());
        if (record.bDocked) {
            frame->resizeDocks({main}, {record.nSize}, sizeAcross);
        } else {
            const QWidget *relative = record.hWndRelative ? record.hWndRelative : frame;
            const QRect placed = relative->frameGeometry();
            main->setFloating(true);
            main->resize(floating);
            main->move((placed.width() - floating.width() / 2) / 2,
                       (placed.height() - floating.height() / 2) / 2);
        }
        for (std::size_t j = 1; j < record.palettes.size(); ++j) {
            const auto &[paletteId, visible] = record.palettes[j];
            const unsigned tabId = controlId++;
            CPaletteHolderBar *tab = makeHolder(tabId, frame, record.nSize, record.nDockBarID);
            frame->tabifyDockWidget(main, tab);
            tab->setVisible(visible);
            if (!attach(tab, paletteId, tabId))
                return -1;
        }
        if (record.palettes.size() > 1)
            main->RefreshCaption();
    }
    return 0;
}

void CPaletteManager::showThroughFrame(QDockWidget *dock, bool show, bool delay)
{
    if (!dock)
        return;
    if (!delay) {
        dock->setVisible(show);
        return;
    }
    QPointer<QDockWidget> later(dock);
    QTimer::singleShot(0, dock, [later, show] {
        if (later)
            later->setVisible(show);
    });
}

void CPaletteManager::ShowPalette(unsigned id, bool delay)
{
    CPaletteHolderBar *holder = FindBarHolder(id);
    if (!holder)
        return;
    holder->setFocus();
    showThroughFrame(holder, true, delay);
    if (!holder->TabGroup().empty()) {
        if (delay) {
            QPointer<CPaletteHolderBar> later(holder);
            QTimer::singleShot(0, holder, [later] {
                if (later)
                    later->raise();
            });
        } else {
            holder->raise();
        }
    }
}

void CPaletteManager::ClosePalette(unsigned id)
{
    showThroughFrame(FindBarHolder(id), false, false);
}

void CPaletteManager::CloseActivePalette()
{
    if (!m_pContextTabBar || !m_pContextTabBar->isVisible())
        return;
    const int selected = m_pContextTabBar->currentIndex();
    if (selected < 0)
        return;
    // The main window's dock tabs carry their dock widget as tab data; only our holders are
    // compared with it, by address, so an unknown value is never used.
    const quintptr named = m_pContextTabBar->tabData(selected).value<quintptr>();
    for (const auto &[id, holder] : m_bars) {
        if (holder && reinterpret_cast<quintptr>(static_cast<QDockWidget *>(holder.data())) == named) {
            showThroughFrame(holder, false, true);
            return;
        }
    }
}

void CPaletteManager::TogglePalette(unsigned id)
{
    CPaletteHolderBar *holder = FindBarHolder(id);
    if (holder)
        showThroughFrame(holder, holder->isHidden(), true);
}

bool CPaletteManager::IsPaletteVisible(unsigned id, bool activeTabOnly) const
{
    const CPaletteHolderBar *holder = FindBarHolder(id);
    if (!holder || holder->isHidden())
        return false;
    if (!activeTabOnly)
        return true;
    if (!CPaletteHolderBar::SwitcherVisible(holder->TabGroup()))
        return true;
    return holder->IsActiveInArea();
}

void CPaletteManager::SetPanelsVisible(const std::vector<unsigned> &ids, bool show)
{
    std::set<QDockWidget *> containers; // a tab group by its first member
    for (unsigned id : ids) {
        CPaletteHolderBar *holder = FindBarHolder(id);
        if (!holder)
            continue;
        std::vector<QDockWidget *> group = holder->TabGroup();
        std::sort(group.begin(), group.end());
        const bool newContainer = !group.empty() && containers.insert(group.front()).second;
        if (!show) {
            if (group.empty()) {
                if (!holder->isHidden())
                    showThroughFrame(holder, false, false);
            } else if (newContainer) {
                for (QDockWidget *member : group)
                    if (!member->isHidden())
                        showThroughFrame(member, false, false);
            }
            continue;
        }
        // A tab group shows as soon as one of its members does: nothing more to show.
        showThroughFrame(holder, true, true);
    }
}

void CPaletteManager::HideReportAndSummaryPanels()
{
    ClosePalette(kReportPalette);
    ClosePalette(kSummaryPalette);
}

void CPaletteManager::MakeSubchartAndSearchPanelsVisible(bool sideBySide)
{
    CPaletteHolderBar *search = FindBarHolder(kSearchPalette);
    CPaletteHolderBar *subchart = FindBarHolder(kSubchartPalette);
    if (!search || !subchart || !m_pDockSite || !m_pDockSite->GetSiteFrame())
        return;
    QMainWindow *frame = m_pDockSite->GetSiteFrame();
    const std::vector<QDockWidget *> searchGroup = search->TabGroup();
    const bool together = std::find(searchGroup.begin(), searchGroup.end(), subchart)
                          != searchGroup.end();
    if (!sideBySide) {
        if (together)
            return;
        search->setVisible(true);
        subchart->setVisible(true);
        frame->tabifyDockWidget(search, subchart);
        if (!searchGroup.empty())
            search->raise();
        return;
    }
    for (const auto &[id, holder] : m_bars) {
        if (!holder || holder == search || holder == subchart || holder->isFloating())
            continue;
        if (frame->dockWidgetArea(holder) != Qt::RightDockWidgetArea)
            continue;
        if (std::find(searchGroup.begin(), searchGroup.end(), holder.data()) != searchGroup.end())
            continue;
        if (!holder->isHidden())
            showThroughFrame(holder, false, true);
    }
    // The sub-chart palette leaves its place (and tab group) first, then docks again below
    // the search palette.
    subchart->setVisible(false);
    frame->removeDockWidget(subchart);
    search->setVisible(true);
    if (search->isFloating() || frame->dockWidgetArea(search) != Qt::RightDockWidgetArea) {
        frame->addDockWidget(Qt::RightDockWidgetArea, search);
        for (QDockWidget *member : searchGroup)
            if (member != search && member != subchart)
                frame->tabifyDockWidget(search, member);
    }
    // A dock in a tab group cannot be split (the main window would add a tab): the sub-chart
    // palette then goes below the group, the last in the right area.
    frame->addDockWidget(Qt::RightDockWidgetArea, subchart, Qt::Vertical);
    subchart->setVisible(true);
    if (search->TabGroup().empty())
        frame->splitDockWidget(search, subchart, Qt::Vertical);
    const int half = std::max(frame->height() / 2, 1);
    frame->resizeDocks({search, subchart}, {half, half}, Qt::Vertical);
}

void CPaletteManager::OnActivateMainWindow(bool active)
{
    for (const auto &[id, holder] : m_bars)
        if (holder && holder->GetPalette())
            holder->GetPalette()->OnMainWindowActivate(active);
}

bool CPaletteManager::IsReportOrSummaryCommand(std::uint32_t id) const
{
    return (m_nReportBarId != 0 && id == m_nReportBarId)
           || (m_nSummaryBarId != 0 && id == m_nSummaryBarId);
}

bool CPaletteManager::PretranslateOnCommand(std::uint32_t command)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus) {
        for (const auto &[id, holder] : m_bars) {
            if (!holder || (focus != holder && !holder->isAncestorOf(focus)))
                continue;
            CZTPalette *palette = holder->GetPalette();
            if (!palette)
                break;
            return sendCommand(palette->GetPaletteWnd(), command);
        }
    }
    if (!IsReportOrSummaryCommand(command))
        return false;
    QMainWindow *frame = m_pDockSite ? m_pDockSite->GetSiteFrame() : nullptr;
    postCommand(frame, command == m_nReportBarId ? nmCommand::kShowHideReport
                                                 : nmCommand::kShowHideSummary);
    return true;
}

void CPaletteManager::CreateTabContextMenu(QTabBar *source, std::uint32_t menuId, QMenu &menu)
{
    if (!source)
        return;
    QMainWindow *frame = m_pDockSite ? m_pDockSite->GetSiteFrame() : nullptr;
    m_pContextTabBar = frame && source->parentWidget() == frame ? source : nullptr;
    std::vector<CPanovexLoadedMenuItem> items;
    if (frame && loadPanovexMenu(menuId, items))
        fillPaletteMenu(menu, items, frame);
}

void CPaletteManager::GetToolControlBars(std::vector<QToolBar *> &out) const
{
    QMainWindow *frame = m_pDockSite ? m_pDockSite->GetSiteFrame() : nullptr;
    if (!frame)
        return;
    for (QToolBar *bar : frame->findChildren<QToolBar *>())
        if (!bar->windowTitle().isEmpty())
            out.push_back(bar);
}

void CPaletteManager::DisableSendToExcelForEachPanel()
{
    for (const auto &[id, holder] : m_bars)
        if (holder && holder->GetPalette())
            holder->GetPalette()->DisableSendToExcel();
}

void CPaletteManager::DisablePrintForEachPanel()
{
    for (const auto &[id, holder] : m_bars)
        if (holder && holder->GetPalette())
            holder->GetPalette()->DisablePrint();
}

void CPaletteManager::NotifyDestroyed(CZTPalette *palette)
{
    if (!palette)
        return;
    if (CPaletteHolderBar *holder = FindBarHolder(palette->GetID()))
        holder->ForgetPalette();
}

void CPaletteManager::DestroyPaletteManager()
{
    for (const auto &[id, holder] : m_bars)
        if (holder)
            holder->DestroyPalette();
}

void CPaletteManager::_GetFrameControlBars(const QWidget *excluded, const QMainWindow *frame,
                                           std::vector<QWidget *> &bars)
{
    if (!frame)
        return;
    for (QWidget *child : frame->findChildren<QWidget *>()) {
        if (!qobject_cast<QDockWidget *>(child) && !qobject_cast<QToolBar *>(child))
            continue;
        if (excluded && (child == excluded || excluded->isAncestorOf(child)))
            continue;
        bars.push_back(child);
    }
}

} // namespace kvx::nmZTUI
