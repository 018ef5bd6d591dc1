#include "Panovex/Persons/PersonsPanel.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Panels/IPersonEdit.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsTexts.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <functional>

namespace kvx {
namespace {

namespace pt = nmPersonsText;

constexpr int kPanelMargin = 4;

/// A stamp that tells this panel's drag records from those of any other panel: the time it
/// was made, and a count of the panels made before it in this process.
std::int32_t panelTimeStamp()
{
    static std::int32_t made = 0;
    return static_cast<std::int32_t>(QDateTime::currentSecsSinceEpoch() & 0x7FFFFFFF) + made++;
}

/// The directory `id` of `project`; none.
XPtr<XChIndex> panelIndexOf(XProject *project, int id)
{
    XPtr<XChIndex> index;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetIndex(id, &index);
    return index;
}

} // namespace

CPersonsPanel::CPersonsPanel(IPaletteManager *manager)
    : CZTPalette(manager)
    , m_timeStamp(panelTimeStamp())
{
    setObjectName(QStringLiteral("DirectoryPanel"));
    TPersonCfInfo::MimeType(); // the format is registered with the panel
    // The toolbar's and the menu's commands reach the panel through its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) {
        RunCommand(command);
        return true;
    });
}

CPersonsPanel::~CPersonsPanel()
{
    if (XChartApp *app = AttachedApp())
        app->Services().Unregister<IPersonDragSource>(this);
    Detach();
}

QString CPersonsPanel::GetCaption() const
{
    return personsString(pt::kCaption);
}

bool CPersonsPanel::createPersons(XChartApp *app, QWidget *parent)
{
    if (parent)
        setParent(parent);
    m_dirBar = CDirComboDlg::Create(this);
    m_toolbar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("DirectoryToolBar"));
    m_toolbar->SetOwner(this);
    const std::pair<std::uint32_t, std::uint32_t> buttons[] = {
        {kPrint, pt::kButtonPrint},
        {kPrintPreview, pt::kButtonPrintPreview},
        {kCopy, pt::kButtonCopy},
        {kSendToSpreadsheet, pt::kButtonSend},
        {kManageDirectories, pt::kButtonManageDirectories},
        {kEditDirectory, pt::kButtonEditDirectory},
        {kNewPerson, pt::kButtonNew},
        {kDeletePersons, pt::kButtonDelete},
    };
    for (const auto &[command, text] : buttons)
        m_toolbar->AddButton(command, QIcon(), personsString(text));
    m_link = new CCommandLink(this, [this] { CreateDirectory(); });
    m_link->setObjectName(QStringLiteral("DirectoryCreateLink"));
    m_link->Init();
    m_link->setText(personsString(pt::kCreateDirectory));
    m_link->hide();
    m_grid = new CIdxCtlNew(app, this);
    m_grid->SetDragStamp(m_timeStamp);
    m_grid->SetMessageSink([this](const QString &text) { showMessage(text); });
    m_grid->SetNavigate([this](long row) { navigateTo(m_grid->GetXChPerson(row)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        const QModelIndex cell = m_grid->indexAt(at);
        if (cell.isValid())
            m_grid->setCurrentIndex(cell);
        ShowContextMenu(m_grid->viewport()->mapToGlobal(at));
    });
    QObject::connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { updateToolBar(); });
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("DirectoryMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    if (app) {
        Attach(app);
        app->Services().Register<IPersonDragSource>(this);
    }
    updateDisplayModeText();
    followView(activeView());
    updateLayout();
    return true;
}

QComboBox *CPersonsPanel::getCbIndexes()
{
    return m_dirBar ? m_dirBar->GetIndexList() : nullptr;
}

QWidget *CPersonsPanel::getIdxCtl()
{
    return m_grid;
}

XChIndex *CPersonsPanel::CurrentDirectory() const
{
    return m_grid ? m_grid->getXChIndex() : nullptr;
}

QString CPersonsPanel::Message() const
{
    return m_message && !m_message->isHidden() ? m_message->text() : QString();
}

void CPersonsPanel::showMessage(const QString &text)
{
    if (!m_message)
        return;
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
    updateLayout();
}

// ---- the active view ----

CZTView *CPersonsPanel::activeView() const
{
    XChartApp *app = AttachedApp();
    return app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr;
}

XChart *CPersonsPanel::activeChart() const
{
    CZTView *view = activeView();
    return view && view->getXProject() == m_project.Get() ? view->GetXChart() : nullptr;
}

XChScenario *CPersonsPanel::activeScenario() const
{
    CChart *chart = CChart::Of(activeChart());
    XPtr<XChScenario> scenario;
    if (chart)
        chart->GetScenario(&scenario);
    return scenario.Get(); // the chart keeps it
}

bool CPersonsPanel::activeChartEditable() const
{
    XChart *chart = activeChart();
    return chart && chart->IsEditable();
}

void CPersonsPanel::followView(CZTView *view)
{
    updateXProject(view ? view->getXProject() : nullptr);
    onDisplayModeChange();
}

// ---- directories ----

std::vector<int> CPersonsPanel::directoryIds() const
{
    std::vector<int> ids;
    XPtr<XIterator> all;
    if (auto *chartProject = dynamic_cast<XChProject *>(m_project.Get()))
        chartProject->GetIndexes(&all);
    if (all)
        all->xiRestart();
    for (XPtr<XObj> each; all && all->Next(each);) {
        XPtr<XChIndex> index(each.Get());
        if (index && !PanelObjectIsGone(index.Get()))
            ids.push_back(index->GetId());
    }
    return ids;
}

std::vector<int> CPersonsPanel::columnIds(XChIndex *index) const
{
    std::vector<int> ids;
    XPtr<XIterator> items;
    if (index)
        index->GetItems(&items);
    if (items)
        items->xiRestart();
    for (XPtr<XObj> each; items && items->Next(each);)
        if (XPtr<XChIndexItem> item(each.Get()); item)
            ids.push_back(item->GetId());
    return ids;
}

int CPersonsPanel::defaultIndexId() const
{
    XPtr<XObj> own;
    if (CChart *chart = CChart::Of(activeChart()); chart && chart->GetIndex(&own) >= 0 && own)
        if (XPtr<XChIndex> index(own.Get()); index)
            return index->GetId();
    return 0;
}

void CPersonsPanel::updateXProject(XProject *project)
{
    if (project == m_project.Get())
        return;
    m_project = project;
    m_grid->setXProject(project);
    rebuildIndexes();
}

void CPersonsPanel::rebuildIndexes()
{
    QComboBox *combo = getCbIndexes();
    const int shown = CurrentDirectory() && !PanelObjectIsGone(CurrentDirectory())
                          ? CurrentDirectory()->GetId()
                          : defaultIndexId();
    m_shownIndexes = directoryIds();
    if (combo) {
        m_inSetCurSel = true;
        combo->clear();
        int selected = m_shownIndexes.empty() ? -1 : 0;
        for (int id : m_shownIndexes) {
            const XPtr<XChIndex> index = panelIndexOf(m_project.Get(), id);
            if (id == shown)
                selected = combo->count();
            combo->addItem(PanelObjectName(index.Get()), id);
        }
        combo->setCurrentIndex(selected);
        m_inSetCurSel = false;
    }
    XPtr<XChIndex> index;
    if (m_project && combo && combo->currentIndex() >= 0)
        index = panelIndexOf(m_project.Get(), combo->currentData().toInt());
    showIndex(index.Get());
    updateComboCtls();
}

void CPersonsPanel::showIndex(XChIndex *index)
{
    if (index != CurrentDirectory())
        m_grid->setXChIndex(index);
    updateLayout();
}

void CPersonsPanel::doSelChangeCombo()
{
    QComboBox *combo = getCbIndexes();
    if (m_inSetCurSel || !m_project || !combo)
        return;
    XChartApp *app = AttachedApp();
    if (app && app->GetActiveZTEditor() != m_grid && app->ActivateNewZTEditor(nullptr))
        return; // an editor elsewhere stays open
    XPtr<XChIndex> index;
    if (combo->currentIndex() >= 0)
        index = panelIndexOf(m_project.Get(), combo->currentData().toInt());
    m_grid->setXChIndex(index.Get());
    updateLayout();
    onDisplayModeChange();
    m_grid->setFocus();
}

void CPersonsPanel::updateComboCtls()
{
    QComboBox *combo = getCbIndexes();
    const bool any = combo && combo->count() > 0;
    if (m_dirBar) {
        m_dirBar->setEnabled(any);
        if (combo)
            combo->setEnabled(any);
        if (CDsplModePicker *button = m_dirBar->GetDisplayModeBtn())
            button->setEnabled(any);
    }
}

IDirectoryEdit *CPersonsPanel::getIDirEdit()
{
    XChartApp *app = AttachedApp();
    return app ? app->Services().Find<IDirectoryEdit>() : nullptr;
}

bool CPersonsPanel::CreateDirectory()
{
    XChartApp *app = AttachedApp();
    IDirectoryEdit *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    XPtr<XChIndex> made;
    // The new directory is designed in the directory design dialog.
    if (!edit || !m_project || !edit->AddDirectory(m_project.Get(), this, &made) || !made)
        return false;
    rebuildIndexes();
    if (QComboBox *combo = getCbIndexes()) {
        const int at = combo->findData(made->GetId());
        if (at >= 0 && at != combo->currentIndex()) {
            combo->setCurrentIndex(at);
            doSelChangeCombo();
        }
    }
    onDisplayModeChange();
    return true;
}

bool CPersonsPanel::ManageDirectories()
{
    XChartApp *app = AttachedApp();
    IDirectoryEdit *edit = app ? app->Services().Find<IDirectoryEdit>() : nullptr;
    if (!edit || !m_project)
        return false;
    const int shown = CurrentDirectory() ? int(CurrentDirectory()->GetId()) : -1;
    const int chosen = edit->ManageDirectories(m_project.Get(), shown);
    rebuildIndexes();
    if (QComboBox *combo = getCbIndexes(); combo && chosen >= 0 && chosen != shown) {
        const int at = combo->findData(chosen);
        if (at >= 0 && at != combo->currentIndex()) {
            combo->setCurrentIndex(at);
            doSelChangeCombo();
        }
    }
    onDisplayModeChange();
    return true;
}

// ---- display modes ----

int CPersonsPanel::getChoice() const
{
    return m_grid->getChoice();
}

void CPersonsPanel::setChoice(int choice)
{
    if (choice < CIdxCtlNew::chDynamic || choice > CIdxCtlNew::chAllRecords)
        return;
    if (choice != m_grid->getChoice()) {
        m_grid->setChoice(static_cast<CIdxCtlNew::EChoices>(choice));
        updateDisplayModeText();
        onDisplayModeChange();
    }
    m_grid->setFocus();
}

void CPersonsPanel::toggleLimitToSubchart()
{
    m_grid->setLimitToSubchart(!m_grid->isLimitToSubchart());
    updateDisplayModeText();
    onDisplayModeChange();
}

void CPersonsPanel::updateDisplayModeText()
{
    static constexpr std::uint32_t texts[] = {pt::kModeDynamic, pt::kModeSelectionOnly,
                                              pt::kModeOrphans, pt::kModeEntireChart,
                                              pt::kModeAllRecords};
    const int mode = m_grid ? m_grid->getChoice() : 0;
    const std::uint32_t id = mode == 0 && m_grid && m_grid->isLimitToSubchart()
                                 ? pt::kModeDynamicLimited
                                 : texts[mode];
    if (m_dirBar)
        if (CDsplModePicker *button = m_dirBar->GetDisplayModeBtn()) {
            button->setWindowTitle(personsString(id)); // no caption: named for its tooltip
            button->setToolTip(personsString(id));
        }
}

void CPersonsPanel::handleDisplayModeMenu()
{
    QPoint at;
    if (m_dirBar)
        m_dirBar->GetDisplayModeMenuPoint(at);
    ShowDisplayModeMenu(at);
}

QMenu *CPersonsPanel::ShowDisplayModeMenu(const QPoint &globalPoint)
{
    auto *menu = new CZTContextMenuPopup(this);
    menu->setObjectName(QStringLiteral("DirectoryModeMenu"));
    const std::pair<std::uint32_t, std::uint32_t> modes[] = {
        {kModeDynamic, pt::kModeDynamic},       {kModeSelectionOnly, pt::kModeSelectionOnly},
        {kModeOrphans, pt::kModeOrphans},       {kModeEntireChart, pt::kModeEntireChart},
        {kModeAllRecords, pt::kModeAllRecords},
    };
    int mode = 0;
    for (const auto &[command, text] : modes) {
        menu->AppendCommand(this, command, personsString(text));
        menu->CheckMenuItem(int(command), m_grid->getChoice() == mode++, true, true);
    }
    menu->addSeparator();
    menu->AppendCommand(this, kModeLimitToSub, personsString(pt::kMenuLimitToSub));
    menu->CheckMenuItem(int(kModeLimitToSub), m_grid->isLimitToSubchart(), false, true);
    menu->EnableMenuItem(int(kModeLimitToSub), m_grid->getChoice() == CIdxCtlNew::chDynamic,
                         true);
    menu->popup(globalPoint);
    return menu;
}

void CPersonsPanel::onDisplayModeChange()
{
    if (!m_grid || m_refilling)
        return;
    m_refilling = true;
    CZTView *view = activeView();
    XChart *chart = activeChart();
    m_grid->setActiveXChart(chart);
    m_grid->setEditable(activeChartEditable());
    std::vector<XChPosition *> boxes;
    if (CZTSelection *selection = view && chart ? view->GetSelection() : nullptr)
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *position = element ? dynamic_cast<XChPosition *>(element->GetXObj())
                                         : nullptr)
                boxes.push_back(position);
    XChSubChart *sub = view && chart ? view->GetXSubChart() : nullptr;
    const bool limited = m_grid->isLimitToSubchart();
    if (!CurrentDirectory() || !chart) {
        m_grid->populateDependants({}, false, nullptr);
    } else {
        switch (m_grid->getChoice()) {
        case CIdxCtlNew::chDynamic:
            if (!boxes.empty())
                m_grid->populateDependants(boxes, true, limited ? sub : nullptr);
            else if (limited)
                m_grid->populateSubchart(sub);
            else
                m_grid->populateXChart(chart);
            break;
        case CIdxCtlNew::chSelectionOnly:
            m_grid->populateDependants(boxes, false, nullptr);
            break;
        case CIdxCtlNew::chOrphans:
            m_grid->populateAllPersons(activeScenario(), CIdxCtlNew::asUnassigned);
            break;
        case CIdxCtlNew::chEntireChart:
            m_grid->populateXChart(chart);
            break;
        case CIdxCtlNew::chAllRecords:
            m_grid->populateAllPersons(activeScenario(), CIdxCtlNew::asAll);
            break;
        }
    }
    m_refilling = false;
    updateToolBar();
}

// ---- layout and painting ----

void CPersonsPanel::updateLayout()
{
    if (!m_grid || !m_dirBar)
        return;
    const int width = this->width();
    const int barHeight = m_dirBar->height();
    m_dirBar->setGeometry(3, 3, std::max(0, width - 6), barHeight);
    const int toolTop = 3 + barHeight + 7;
    const int toolHeight = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(kPanelMargin, toolTop, std::max(0, width - 2 * kPanelMargin),
                           toolHeight);
    int bottom = height() - kPanelMargin;
    if (!m_message->isHidden()) {
        const int messageHeight = m_message->heightForWidth(width - 2 * kPanelMargin);
        m_message->setGeometry(kPanelMargin, bottom - messageHeight, width - 2 * kPanelMargin,
                               messageHeight);
        bottom -= messageHeight + kPanelMargin;
    }
    const QRect gridArea(kPanelMargin, toolTop + toolHeight + kPanelMargin,
                         std::max(0, width - 2 * kPanelMargin),
                         std::max(0, bottom - (toolTop + toolHeight + kPanelMargin)));
    m_grid->setGeometry(gridArea);
    m_grid->setVisible(m_project && CurrentDirectory());
    const QSize linkSize = m_link->sizeHint();
    m_link->setGeometry(gridArea.center().x() - linkSize.width() / 2,
                        gridArea.center().y() - linkSize.height() / 2, linkSize.width(),
                        linkSize.height());
    m_link->setVisible(m_project && !CurrentDirectory());
}

void CPersonsPanel::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    updateLayout();
}

void CPersonsPanel::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF, 0xFF, 0xFF));
    painter.setPen(QColor(0xC0, 0xCA, 0xCF));
    if (m_toolbar)
        painter.drawRect(m_toolbar->geometry().adjusted(-1, -1, 0, 0));
    if (m_grid && m_grid->isVisible())
        painter.drawRect(m_grid->geometry().adjusted(-1, -1, 0, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}


} // namespace kvx
