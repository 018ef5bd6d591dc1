// The Directory panel's commands: whether each can run, running it, the grid's menu and the
// toolbar's states.

#include "Panovex/Persons/PersonsPanel.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

namespace pt = nmPersonsText;

CPerson *commandPersonOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

} // namespace

bool CPersonsPanel::CanRunCommand(std::uint32_t command) const
{
    XChartApp *app = AttachedApp();
    const bool directory = m_project && CurrentDirectory();
    const bool rows = directory && m_grid->GetRowCount() > 0;
    QModelIndex current = m_grid->currentIndex();
    switch (command) {
    case kPrint:
    case kPrintPreview:
        return !m_bPrintDisabled && rows;
    case kCopy:
        return rows && m_grid->hasSelection();
    case kSendToSpreadsheet:
        return !m_bSendToExcelDisabled && rows;
    case kSort:
        return directory && m_grid->ColumnCount() > 0;
    case kSelectAll:
        return rows;
    case kEditCell:
        return rows && current.isValid() && activeChartEditable() &&
               (m_grid->model()->flags(current) & Qt::ItemIsEditable);
    case kGoToUrl: {
        QString url;
        return rows && current.isValid() && m_grid->isLink(current.column(), current.row(), url);
    }
    case kEditLink:
        return rows && current.isValid() && activeChartEditable() && app &&
               app->Services().Find<IDirectoryEdit>() &&
               m_grid->isLinkCell(current.column(), current.row()) &&
               m_grid->GetXChPerson(current.row());
    case kNavigate: {
        const std::vector<XChPerson *> persons = m_grid->SelectedPersons();
        return rows && persons.size() == 1 && !m_grid->isOrphan(persons.front()) &&
               !m_grid->isStagingArea(persons.front());
    }
    case kNewPerson:
        return directory && app && app->Services().Find<IDirectoryEdit>() && activeScenario() &&
               activeChartEditable();
    case kManageDirectories:
        return m_project && app && app->Services().Find<IDirectoryEdit>();
    case kDeletePersons:
        return rows && app && app->Services().Find<IPersonEdit>() && activeChartEditable() &&
               !m_grid->SelectedPersons().empty();
    case kDeleteOrphans:
        return directory && app && app->Services().Find<IPersonEdit>() && activeScenario() &&
               activeChartEditable();
    case kEditDirectory:
        return directory && app && app->Services().Find<IDirectoryEdit>() && activeChartEditable();
    case kModeDynamic:
    case kModeSelectionOnly:
    case kModeOrphans:
    case kModeEntireChart:
    case kModeAllRecords:
        return true;
    case kModeLimitToSub:
        return m_grid->getChoice() == CIdxCtlNew::chDynamic;
    default:
        return false;
    }
}

bool CPersonsPanel::RunCommand(std::uint32_t command)
{
    if (!CanRunCommand(command))
        return false;
    XChartApp *app = AttachedApp();
    // Every command but navigation first closes the application's in-place editor.
    if (command != kNavigate && app && app->GetActiveZTEditor() &&
        app->ActivateNewZTEditor(nullptr))
        return false;
    switch (command) {
    case kPrint:
        return m_grid->PrintGrid(false);
    case kPrintPreview:
        return m_grid->PrintGrid(true);
    case kEditLink:
        return editLink();
    case kCopy: {
        bool selected = false;
        if (m_grid->isNonContinuousSelection(selected)) {
            zt::platform::prompter().Message(this, personsString(pt::kMultipleSelections),
                                             QString(), zt::platform::MB_OK,
                                             zt::platform::MB_ICONWARNING);
            return false;
        }
        return m_grid->Copy(true, 0, 0, false);
    }
    case kSendToSpreadsheet:
        return m_grid->SendToSpreadsheet();
    case kSort:
        return m_grid->doSortDlg(this);
    case kSelectAll:
        return m_grid->doSelectAll();
    case kEditCell:
        return m_grid->EditCell();
    case kGoToUrl: {
        QString url;
        const QModelIndex current = m_grid->currentIndex();
        return m_grid->isLink(current.column(), current.row(), url) && m_grid->goUrl(url);
    }
    case kNavigate:
        navigateTo(m_grid->SelectedPersons().front());
        return true;
    case kNewPerson:
        return newPerson();
    case kDeletePersons:
        return deletePersons(false);
    case kDeleteOrphans:
        return deletePersons(true);
    case kEditDirectory:
        return EditCurrentDirectory();
    case kManageDirectories:
        return ManageDirectories();
    case kModeDynamic:
        setChoice(CIdxCtlNew::chDynamic);
        return true;
    case kModeSelectionOnly:
        setChoice(CIdxCtlNew::chSelectionOnly);
        return true;
    case kModeOrphans:
        setChoice(CIdxCtlNew::chOrphans);
        return true;
    case kModeEntireChart:
        setChoice(CIdxCtlNew::chEntireChart);
        return true;
    case kModeAllRecords:
        setChoice(CIdxCtlNew::chAllRecords);
        return true;
    case kModeLimitToSub:
        toggleLimitToSubchart();
        return true;
    default:
        return false;
    }
}

bool CPersonsPanel::newPerson()
{
    XChartApp *app = AttachedApp();
    IDirectoryEdit *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    XChScenario *scenario = activeScenario();
    if (!edit || !scenario)
        return false;
    // The new person has no place yet: it is listed among the orphans.
    if (!m_grid->isOrphansVisible())
        setChoice(CIdxCtlNew::chOrphans);
    XPtr<XChPerson> made;
    if (!edit->NewPerson(scenario, &made) || !made)
        return false;
    onDisplayModeChange();
    const long row = m_grid->RowOf(made.Get());
    if (row >= 0) {
        m_grid->SelectRow(row, true);
        m_grid->setFocus();
    }
    return true;
}

bool CPersonsPanel::editLink()
{
    XChartApp *app = AttachedApp();
    IDirectoryEdit *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    const QModelIndex current = m_grid->currentIndex();
    XChPerson *person = current.isValid() ? m_grid->GetXChPerson(current.row()) : nullptr;
    const CIdxCtlNew::CColumnData *column =
        current.isValid() ? m_grid->GetColumnData(current.column()) : nullptr;
    if (!edit || !person || !column)
        return false;
    // The link dialog over the cell's value; OK changes text and link in one step, and the
    // change notice writes the row again.
    return edit->EditLink(person, int(column->m_fieldId), this);
}

bool CPersonsPanel::EditCurrentDirectory()
{
    XChartApp *app = AttachedApp();
    IDirectoryEdit *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    XPtr<XChIndex> shown(CurrentDirectory());
    if (!edit || !m_project || !shown || !edit->ModifyDirectory(m_project.Get(), shown.Get(), this))
        return false;
    // The directory's columns and labels changed: the list and the grid follow.
    rebuildIndexes();
    if (QComboBox *combo = getCbIndexes()) {
        const int at = combo->findData(shown->GetId());
        if (at >= 0 && at != combo->currentIndex())
            combo->setCurrentIndex(at);
        doSelChangeCombo();
    }
    onDisplayModeChange();
    return true;
}

bool CPersonsPanel::deletePersons(bool orphans)
{
    XChartApp *app = AttachedApp();
    IPersonEdit *edit = app ? app->Services().Find<IPersonEdit>() : nullptr;
    if (!edit)
        return false;
    std::vector<XChPerson *> persons;
    if (!orphans) {
        persons = m_grid->SelectedPersons();
    } else {
        // Every person of the scenario that no record names at all, whatever the chart.
        XPtr<XIterator> all;
        if (XChScenario *scenario = activeScenario())
            scenario->GetPersons(&all);
        if (all)
            all->xiRestart();
        for (XPtr<XObj> each; all && all->Next(each);)
            if (CPerson *person = commandPersonOf(each.Get()); person && person->Records().empty())
                persons.push_back(static_cast<XChPerson *>(person));
    }
    if (persons.empty() || !edit->DeletePersons(persons, nullptr, orphans))
        return false;
    m_grid->clearSelection();
    m_grid->setFocus();
    return true;
}

void CPersonsPanel::navigateTo(XChPerson *person)
{
    CZTView *view = activeView();
    XChart *chart = activeChart();
    CPerson *own = commandPersonOf(static_cast<XObj *>(person));
    if (!view || !chart || !own)
        return;
    for (std::size_t at = 0; at < own->Records().size(); ++at) {
        CRecord *record = own->OwnRecordAt(at);
        XPtr<XChPosition> position;
        if (record && record->GetPosition(static_cast<XObj *>(chart), &position) && position) {
            view->DoSelectPosition(position.Get(), true, false);
            view->setFocus();
            return;
        }
    }
}

QMenu *CPersonsPanel::ShowContextMenu(const QPoint &globalPoint)
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->setObjectName(QStringLiteral("DirectoryMenu"));
    const std::pair<std::uint32_t, std::uint32_t> entries[] = {
        {kPrint, pt::kMenuPrint},
        {kPrintPreview, pt::kMenuPrintPreview},
        {kCopy, pt::kMenuCopy},
        {kSendToSpreadsheet, pt::kMenuSend},
        {0, 0},
        {kNavigate, pt::kMenuNavigate},
        {kSort, pt::kMenuSort},
        {0, 0},
        {kManageDirectories, pt::kMenuManageDirectories},
        {kEditDirectory, pt::kMenuEditDirectory},
        {kEditCell, pt::kMenuEditCell},
        {kEditLink, pt::kMenuEditLink},
        {kGoToUrl, pt::kMenuGoToUrl},
        {kSelectAll, pt::kMenuSelectAll},
        {0, 0},
        {kNewPerson, pt::kMenuNewPerson},
        {kDeletePersons, pt::kMenuDeletePerson},
        {kDeleteOrphans, pt::kMenuDeleteOrphans},
    };
    for (const auto &[command, text] : entries) {
        if (!command) {
            menu->addSeparator();
            continue;
        }
        if (((command == kPrint || command == kPrintPreview) && m_bPrintDisabled) ||
            (command == kSendToSpreadsheet && m_bSendToExcelDisabled))
            continue;
        // Chosen, the item posts its command to the panel: the menu is gone before a dialog
        // of the command opens.
        if (QAction *action = menu->AppendCommand(this, command, personsString(text)))
            action->setEnabled(CanRunCommand(command));
    }
    menu->popup(globalPoint);
    return menu;
}

void CPersonsPanel::DisablePrint()
{
    m_bPrintDisabled = true;
    if (m_toolbar) {
        m_toolbar->RemoveCommandButton(kPrint);
        m_toolbar->RemoveCommandButton(kPrintPreview);
    }
}

void CPersonsPanel::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    if (m_toolbar)
        m_toolbar->RemoveCommandButton(kSendToSpreadsheet);
}

void CPersonsPanel::updateToolBar()
{
    if (!m_toolbar)
        return;
    for (int at = 0; at < m_toolbar->GetButtonsCount(); ++at)
        if (QToolButton *button = m_toolbar->GetButton(at))
            button->setEnabled(CanRunCommand(m_toolbar->GetButtonCommand(at)));
}

} // namespace kvx
