// The Reports panel's commands: their enabling, the toolbar's states, the display modes, the
// context and display-mode menus, printing, copying and sending to a spreadsheet, and the
// report manager's actions.

#include "Panovex/Reports/ReportPanel.h"

#include "Corvalin/Annotations/Report.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/PanelOutput/GridPageSetupDlg.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Reports/IMapedFieldsEdit.h"
#include "Panovex/Reports/RepComboDlg.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanelTexts.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/SysData/SysData.h"
#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Links/CommandLink.h"
#include "Smorvale/Model/XChChart.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

namespace rt = nmReportPanelText;

/// The display modes in the grid's order and their commands.
constexpr std::uint32_t kModeCommands[] = {
    CReportPanel::cmdModeDynamic, CReportPanel::cmdModeSelectionOnly,
    CReportPanel::cmdModeOrphans, CReportPanel::cmdModeEntireChart,
    CReportPanel::cmdModeAllRecords};

int modeOf(std::uint32_t command)
{
    for (int mode = 0; mode < int(std::size(kModeCommands)); ++mode)
        if (kModeCommands[mode] == command)
            return mode;
    return -1;
}

CReport *engineReportOf(XObj *object)
{
    return object ? dynamic_cast<CReport *>(object->AsDataUnknown()) : nullptr;
}

} // namespace

bool CReportPanel::CanDoAction(EAction action) const
{
    if (!m_project || !m_grid)
        return false;
    if (action == eaManageReports)
        return true;
    if (action == eaIdentifyFields)
        return true;
    if (!m_grid->GetReport())
        return false;
    switch (action) {
    case eaPrint:
    case eaPrintPreview:
    case eaPageSetup:
        return !m_bPrintDisabled && sm::TSysData::GetSigletonSysData().hasDefaultPrinter() &&
               m_grid->CanPrint();
    case eaEditReport: {
        CReport *report = engineReportOf(m_grid->GetReport());
        return report && !report->IsPredefined();
    }
    case eaCopy:
        return true;
    case eaSendToExcel:
        return !m_bSendToExcelDisabled;
    default:
        return false;
    }
}

bool CReportPanel::IsCommandEnabled(std::uint32_t command) const
{
    switch (command) {
    case cmdPrint:
        return CanDoAction(eaPrint);
    case cmdPrintPreview:
        return CanDoAction(eaPrintPreview);
    case cmdPageSetup:
        return CanDoAction(eaPageSetup);
    case cmdCopy:
        return CanDoAction(eaCopy);
    case cmdSendToExcel:
        return CanDoAction(eaSendToExcel);
    case cmdManageReports:
        return !IsViewerHost() && m_manager && m_definitionsAvailable && m_manageAvailable &&
               CanDoAction(eaManageReports);
    case cmdEditReport:
        return !IsViewerHost() && m_manager && m_definitionsAvailable &&
               CanDoAction(eaEditReport);
    case cmdIdentifyFields:
        return !IsViewerHost() && mapedFieldsEdit() && CanDoAction(eaIdentifyFields);
    case cmdCreateReport:
        return m_project && !IsViewerHost() && m_manager && m_definitionsAvailable && GetCombo();
    case cmdSelectAll:
        return GetCombo() && GetCombo()->currentIndex() >= 0;
    case cmdModeDynamic:
    case cmdModeSelectionOnly:
    case cmdModeOrphans:
    case cmdModeEntireChart:
    case cmdModeAllRecords:
        return m_grid != nullptr;
    case cmdLimitToSubChart:
        return m_grid && m_grid->GetDisplayMode() == 0;
    case cmdHelp:
        return true;
    default:
        return false;
    }
}

bool CReportPanel::IsCommandChecked(std::uint32_t command) const
{
    if (!m_grid)
        return false;
    if (command == cmdLimitToSubChart)
        return (m_grid->GetDisplayMode() == 0 && m_grid->GetLimitToSubChart()) ||
               m_grid->GetDisplayMode() == 1;
    return modeOf(command) >= 0 && modeOf(command) == m_grid->GetDisplayMode();
}

void CReportPanel::UpdateCommandStates()
{
    if (m_toolBar)
        m_toolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
}

bool CReportPanel::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    bool done = false;
    if (const int mode = modeOf(command); mode >= 0) {
        setMode(mode);
        return true;
    }
    switch (command) {
    case cmdLimitToSubChart:
        m_grid->SetLimitToSubChart(!m_grid->GetLimitToSubChart());
        updateDisplayModeText();
        m_grid->setFocus(Qt::OtherFocusReason);
        if (m_chart)
            m_grid->Fill(m_chart.Get(), m_objects.Get());
        done = true;
        break;
    case cmdPrint:
        done = printReport(false);
        break;
    case cmdPrintPreview:
        done = printReport(true);
        break;
    case cmdPageSetup:
        done = RunGridPageSetup(m_pApp ? m_pApp->getIPrintDataHolder() : nullptr, kPageSetupHelp,
                                window());
        break;
    case cmdCopy:
        m_grid->Copy(false);
        done = true;
        break;
    case cmdSendToExcel:
        done = sendToExcel();
        break;
    case cmdManageReports:
        askManager(IReportManager::eManageReports);
        done = true;
        break;
    case cmdEditReport:
        askManager(IReportManager::eEditReport);
        done = true;
        break;
    case cmdCreateReport:
        askManager(IReportManager::eCreateReport);
        done = true;
        break;
    case cmdIdentifyFields:
        if (IMapedFieldsEdit *edit = IsCommandEnabled(cmdIdentifyFields) ? mapedFieldsEdit()
                                                                         : nullptr)
            done = edit->MapFields(m_project);
        break;
    case cmdSelectAll: {
        const QModelIndex first = m_grid->model()->index(Report::CReportCtrl::kFirstRow,
                                                         Report::CReportCtrl::kFirstColumn);
        const QModelIndex last = m_grid->model()->index(m_grid->LastRow(), m_grid->LastColumn());
        if (first.isValid() && last.isValid())
            m_grid->selectionModel()->select(QItemSelection(first, last),
                                             QItemSelectionModel::ClearAndSelect);
        done = first.isValid();
        break;
    }
    case cmdHelp:
        DoCallHelp(kHelpTopic, dwTopic);
        done = true;
        break;
    default:
        break;
    }
    UpdateCommandStates();
    return done;
}

void CReportPanel::SetDefinitionsAvailable(bool available)
{
    m_definitionsAvailable = available;
    if (m_link)
        m_link->setEnabled(available && !IsViewerHost());
    UpdateCommandStates();
}

void CReportPanel::SetManageAvailable(bool available)
{
    m_manageAvailable = available;
    UpdateCommandStates();
}

void CReportPanel::setMode(int mode)
{
    if (m_grid->GetDisplayMode() == mode) {
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_grid->SetDisplayMode(mode);
    updateDisplayModeText();
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_chart)
        m_grid->Fill(m_chart.Get(), m_objects.Get());
    UpdateCommandStates();
}

QString CReportPanel::DisplayModeText() const
{
    static constexpr std::uint32_t texts[] = {rt::kButtonDynamic, rt::kButtonSelectionOnly,
                                              rt::kButtonOrphans, rt::kButtonEntireChart,
                                              rt::kButtonAllRecords};
    const int mode = m_grid ? m_grid->GetDisplayMode() : 0;
    if (mode == 0 && isLimitToSubchart())
        return reportPanelString(rt::kButtonDynamicLimited);
    return reportPanelString(texts[mode >= 0 && mode < 5 ? mode : 0]);
}

void CReportPanel::updateDisplayModeText()
{
    if (m_strip && m_strip->GetDisplayModeBtn())
        m_strip->GetDisplayModeBtn()->setText(DisplayModeText());
}

QMenu *CReportPanel::handleDisplayModeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ReportModeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<std::uint32_t, std::uint32_t> items[] = {
        {cmdModeDynamic, rt::kMenuDynamic},
        {cmdModeSelectionOnly, rt::kMenuSelectionOnly},
        {cmdModeEntireChart, rt::kMenuEntireChart},
        {cmdModeAllRecords, rt::kMenuAllRecords},
        {0, 0},
        {cmdLimitToSubChart, rt::kMenuLimitToSubChart},
    };
    for (const auto &[command, text] : items) {
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(reportPanelString(text));
        action->setCheckable(true);
        action->setChecked(IsCommandChecked(command));
        action->setEnabled(IsCommandEnabled(command));
        action->setData(command);
    }
    QObject::connect(menu, &QMenu::triggered, this,
                     [this](QAction *action) { RunCommand(action->data().toUInt()); });
    menu->popup(m_strip ? m_strip->GetDisplayModeMenuPoint() : mapToGlobal(QPoint()));
    return menu;
}

void CReportPanel::handleContextMenu(QWidget *, const QPoint &globalPoint)
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->setObjectName(QStringLiteral("ReportContextMenu"));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
    const bool viewer = IsViewerHost();
    if (!(viewer && m_bPrintDisabled)) {
        items.push_back({cmdPrint, rt::kPrint});
        items.push_back({cmdPrintPreview, rt::kPrintPreview});
    }
    items.push_back({cmdCopy, rt::kCopy});
    if (!(viewer && m_bSendToExcelDisabled))
        items.push_back({cmdSendToExcel, rt::kSendToExcel});
    items.push_back({0, 0});
    if (!viewer) {
        items.push_back({cmdManageReports, rt::kManageReports});
        items.push_back({cmdEditReport, rt::kEditCurrentReport});
    }
    items.push_back({cmdSelectAll, rt::kSelectAll});
    if (!viewer)
        items.push_back({cmdIdentifyFields, rt::kIdentifyFields});
    for (const auto &[command, text] : items) {
        if (command == 0) {
            menu->addSeparator();
            continue;
        }
        // A chosen item posts its command to the panel.
        QAction *action = menu->AppendCommand(this, command, reportPanelTip(text));
        if (!action)
            continue;
        action->setEnabled(IsCommandEnabled(command));
        action->setIcon(ToolbarIcon(command));
    }
    menu->popup(globalPoint);
}

void CReportPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        RunCommand(cmdHelp);
        event->accept();
        return;
    }
    CZTPanelBaseWnd::keyPressEvent(event);
}

bool CReportPanel::printReport(bool preview)
{
    QPrinter printer;
    if (preview)
        return CGridPrintPreview::Run(*m_grid, printer);
    return m_grid->DoPrintDoc(true, printer) > 0;
}

bool CReportPanel::sendToExcel()
{
    // The report goes through the clipboard as the spreadsheet reads it; the user's clipboard
    // is given back afterwards.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString former = clipboard->text();
    m_grid->Copy(true);
    const QString text = clipboard->text();
    clipboard->setText(former);
    if (text.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written =
        g_fnDoXlPaste(true, QString(), nullptr, true, CXCopyHelper::IsNT(), text, false);
    QApplication::restoreOverrideCursor();
    if (!written)
        zt::platform::prompter().Message(this, reportPanelString(rt::kCannotOpenSpreadsheet),
                                         GetCaption(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONERROR);
    return written;
}

IMapedFieldsEdit *CReportPanel::mapedFieldsEdit() const
{
    return m_pApp ? m_pApp->Services().Find<IMapedFieldsEdit>() : nullptr;
}

void CReportPanel::askManager(int action)
{
    if (!m_manager || !m_project)
        return;
    XChReport *report = action == IReportManager::eCreateReport ? nullptr : m_grid->GetReport();
    XChReport *answer = m_manager->DoAction(action, report, m_project);
    // A manager that answers none leaves the selection as it is.
    if (answer && action != IReportManager::eEditReport) {
        if (GetCombo() && GetCombo()->findData(QVariant::fromValue<void *>(answer)) < 0)
            RefillCombo(answer);
        else
            selectInCombo(answer);
    }
}

} // namespace kvx
