// The Sub-charts palette's commands: the toolbar's and the menus' commands and when each is
// enabled, the context menu, the host's sub-chart commands, the ticked sub-charts printed (or
// the caret node's alone, from the context menu, on the application's printer without a
// dialog), and the tree's text copied or saved.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/Navigation.h"
#include "Panovex/Dialogs/OrgUnitDialog.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Panels/ISubchartsEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/SubCharts/ClearPopupMenu.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/SubCharts/SubChartTexts.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/Transfer/XCopyHelper.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QSaveFile>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <string>

namespace kvx {
namespace {

namespace st = nmSubChartText;

/// The palette answers the item states of its own menus.
class CPaletteMenuStates final : public IMenuItemStates
{
public:
    explicit CPaletteMenuStates(CChartsViewCtrl &palette)
        : m_palette(palette)
    {}
    bool IsCommandEnabled(unsigned command) override { return m_palette.IsCommandEnabled(command); }

private:
    CChartsViewCtrl &m_palette;
};

/// The project's parameter `id` as a switch; false when the project holds none.
bool projectSwitch(XProject *project, int id)
{
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services || !services->Parameters().GetParamValue(id, -1, value))
        return false;
    switch (value.GetKind()) {
    case xvBool:
        return value.GetBool();
    case xvInt:
        return value.GetInt() != 0;
    default:
        return false;
    }
}

void showMessage(QWidget *owner, std::uint32_t id, zt::platform::PromptIcon icon)
{
    zt::platform::numberedMessage(id, owner, subChartString(id), subChartString(st::kCaption),
                                  zt::platform::MB_OK, icon);
}

} // namespace

bool CChartsViewCtrl::IsNewChartPossible() const
{
    return m_hostKind == 0 && isEnabled();
}

bool CChartsViewCtrl::IsReconnectSubchartPossible()
{
    if (!GetProject() || !isEnabled() || m_hostKind != 0 || !moreThenOneSubCharts())
        return false;
    const auto canReconnect = [](XChSubChart *subChart) {
        CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
        XPtr<CSubChart> parent;
        XPtr<XChPosition> link;
        return own && own->GetParentSubChart(&parent, &link) && parent;
    };
    if (m_tree->HasChecked()) {
        for (XChSubChart *subChart : CheckedSubCharts())
            if (canReconnect(subChart))
                return true;
        return false;
    }
    QTreeWidgetItem *caret = m_tree->currentItem();
    return caret && caret->isSelected() && canReconnect(GetSubchart(caret));
}

bool CChartsViewCtrl::IsSplitWizardPossible()
{
    XChart *chart = GetChart();
    if (!chart || m_hostKind != 0 || !chart->IsEditable() || !isEnabled() || !m_tree ||
        m_tree->topLevelItemCount() == 0 || m_levelCount <= 1)
        return false;
    if (m_levelCount > 2)
        return true;
    // Two levels: at least two boxes at the first level below the top.
    XPtr<XChSubChart> main;
    CSubChart *top = chart->GetChartSubChart(&main) ? CSubChart::Of(main.Get()) : nullptr;
    if (!top)
        return false;
    int firstLevel = 0;
    top->ForEachPosition(
        [](XChPosition *position, void *data) {
            if (CCopyTableInfo::LevelOf(position) == 1)
                ++*static_cast<int *>(data);
        },
        &firstLevel, true, false);
    return firstLevel >= 2;
}

bool CChartsViewCtrl::IsCommandEnabled(std::uint32_t command)
{
    if (!isEnabled() || !m_tree)
        return false;
    ISubchartsEdit *edit = getISubchartsEdit();
    switch (command) {
    case kCheckAll:
        return m_tree->HasUnchecked();
    case kUncheckAll:
        return m_tree->HasChecked();
    case kPrintSubCharts:
        return !m_bPrintDisabled && m_defaultPrinter && m_tree->HasChecked();
    case kPrintSubChart:
        // As the palette's print is taken away in a host other than the program itself.
        return !m_bPrintDisabled && m_hostKind == 0 && m_defaultPrinter && getINavigation() &&
               GetSelectedSubchart();
    case kExportData:
        return m_tree->HasChecked();
    case kSendToSpreadsheet: {
        if (m_bSendToExcelDisabled || !m_spreadsheet || !m_tree->HasChecked())
            return false;
        return m_hostKind != 2 || projectSwitch(GetProject(), kSendParameter);
    }
    case kNewChart:
        return IsNewChartPossible() && edit;
    case kCreateSubCharts:
    case kCreateSubChartsForced:
        return IsSplitWizardPossible() && edit;
    case kReconnect:
        return IsReconnectSubchartPossible() && edit;
    case kOrgUnitChart:
        return GetProject() && edit && edit->CanCreateOrgUnitChart();
    case kTreeInfo:
        return m_tree->topLevelItemCount() > 0;
    case kCopyTree:
    case kExportTree:
    case kHelp:
        return true;
    case kPrintTree:
        return m_defaultPrinter;
    default:
        return false;
    }
}

bool CChartsViewCtrl::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command)) {
        updateToolBar();
        return false;
    }
    ISubchartsEdit *edit = getISubchartsEdit();
    switch (command) {
    case kCheckAll:
        m_tree->CheckAll();
        break;
    case kUncheckAll:
        m_tree->UncheckAll();
        break;
    case kPrintSubCharts:
        printChecked();
        break;
    case kPrintSubChart:
        getINavigation()->printSubchart(GetSelectedSubchart());
        break;
    case kExportData:
    case kSendToSpreadsheet:
        if (m_tree->HasChecked())
            ExportSubcharts(command == kSendToSpreadsheet);
        else
            showMessage(this, command == kSendToSpreadsheet ? st::kNothingToSend : st::kNothingToCopy,
                        zt::platform::MB_ICONERROR);
        break;
    case kNewChart:
        edit->InsertNewChart();
        break;
    case kCreateSubCharts:
        edit->CreateSubcharts();
        break;
    case kCreateSubChartsForced:
        // The row's menu splits the sub-chart the row names; without one, the chart shown.
        if (XChSubChart *subChart = GetSelectedSubchart())
            edit->SplitSubchart(subChart);
        else
            edit->CreateSubcharts();
        break;
    case kReconnect:
        reconnect();
        break;
    case kOrgUnitChart:
        orgUnitChart();
        break;
    case kTreeInfo:
    case kCopyTree:
        copyTree();
        break;
    case kExportTree:
        exportTree();
        break;
    case kPrintTree:
        DoPrint(subChartString(st::kTreeDocument));
        break;
    case kHelp:
        DoCallHelp(205, dwTopic);
        break;
    default:
        return false;
    }
    updateToolBar();
    return true;
}

void CChartsViewCtrl::updateToolBar()
{
    if (!m_toolbar)
        return;
    for (int at = 0; at < m_toolbar->GetButtonsCount(); ++at)
        if (QToolButton *button = m_toolbar->GetButton(at))
            button->setEnabled(IsCommandEnabled(m_toolbar->GetButtonCommand(at)));
}

QMenu *CChartsViewCtrl::ShowContextMenu(const QPoint &globalPoint)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SubChartsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<std::uint32_t, std::uint32_t> items[] = {
        {kCreateSubChartsForced, st::kCreateSubChartsMenu},
        {kReconnect, st::kReconnectMenu},
        {kPrintSubChart, st::kPrintSubChart},
    };
    for (const auto &[command, text] : items)
        menu->addAction(subChartString(text))->setData(command);
    // Commands that cannot run now are not offered; a menu left empty does not open.
    CPaletteMenuStates states(*this);
    if (!ClearPopupMenu(menu, states)) {
        delete menu;
        return nullptr;
    }
    QObject::connect(menu, &QMenu::triggered, this,
                     [this](QAction *action) { RunCommand(action->data().toUInt()); });
    menu->popup(globalPoint);
    return menu;
}

bool CChartsViewCtrl::printChecked()
{
    INavigation *navigation = getINavigation();
    if (!m_bPrintDisabled && navigation && GetChart()) {
        std::vector<XChSubChart *> chosen = CheckedSubCharts();
        if (!chosen.empty())
            return navigation->printSubcharts(chosen);
    }
    showMessage(this, st::kNothingToPrint, zt::platform::MB_ICONERROR);
    return false;
}

void CChartsViewCtrl::reconnect()
{
    ISubchartsEdit *edit = getISubchartsEdit();
    if (!edit || !GetProject())
        return;
    std::vector<XChSubChart *> chosen = CheckedSubCharts();
    if (chosen.empty())
        if (XChSubChart *selected = GetSelectedSubchart())
            chosen.push_back(selected);
    if (!chosen.empty())
        edit->ReconnectSubcharts(chosen);
}

void CChartsViewCtrl::orgUnitChart()
{
    ISubchartsEdit *edit = getISubchartsEdit();
    if (!edit || !GetProject() || !m_tree)
        return;
    int levels = 0;
    std::vector<std::pair<QTreeWidgetItem *, int>> pending;
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        pending.emplace_back(root, 1);
    while (!pending.empty()) {
        auto [item, depth] = pending.back();
        pending.pop_back();
        levels = std::max(levels, depth);
        for (int at = 0; at < item->childCount(); ++at)
            pending.emplace_back(item->child(at), depth + 1);
    }
    COrgUnitDialog dialog(this);
    dialog.SetLevelCount(std::max(levels, 1));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    edit->CreateOrgUnitChart(QString(), dialog.LevelIndex(), dialog.IncludeHeadcounts());
}

void CChartsViewCtrl::copyTree()
{
    const QString text = TreeText();
    if (!text.isEmpty())
        CXCopyHelper copy(text, false);
}

bool CChartsViewCtrl::WriteTreeText(const QString &path, const QString &text)
{
    // Written beside the file and put in its place when whole: a failed write leaves the
    // former file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

bool CChartsViewCtrl::exportTree()
{
    const QString text = TreeText();
    if (text.isEmpty())
        return false;
    const std::u16string filter = subChartString(st::kTreeFilter).toStdU16String();
    const std::u16string title = subChartString(st::kSaveAs).toStdU16String();
    std::u16string file(260, u'\0');
    tagXOFN ofn;
    ofn.hwndOwner = this;
    ofn.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.defExt = u"txt";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    if (!CommonGetSaveFileName(ofn))
        return false;
    const QString path = QString::fromUtf16(file.c_str());
    if (WriteTreeText(path, text))
        return true;
    zt::platform::numberedMessage(st::kFileError, this,
                                  subChartString(st::kFileError).replace(QStringLiteral("%s"), path),
                                  subChartString(st::kCaption), zt::platform::MB_OK,
                                  zt::platform::MB_ICONWARNING);
    return false;
}

} // namespace kvx
