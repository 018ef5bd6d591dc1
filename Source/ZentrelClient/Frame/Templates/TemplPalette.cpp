#include "ZentrelClient/Frame/Templates/TemplPalette.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Panels/PanelColors.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"
#include "ZentrelClient/Frame/Templates/TemplPaletteHost.h"
#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/PanelTexts.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/TemplateApplyMode.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kvx {
namespace {

using namespace nmTemplatePaletteText;
using Bar = CTmplShortcutBar;

/// The panel's commands (Help besides, which the panel answers for its own page).
constexpr std::uint32_t kCommands[] = {
    nmCommand::kTemplateApplyToSubChart, nmCommand::kTemplateApplyToChart,
    nmCommand::kTemplateApplyToBoxes,    nmCommand::kTemplateApplyToSelectedSubCharts,
    nmCommand::kTemplateApplyToSelection, nmCommand::kTemplateDelete,
    nmCommand::kTemplateBrowse,          nmCommand::kTemplateIdentifyFields,
    nmCommand::kTemplateSettings,
};

bool isPanelCommand(std::uint32_t command)
{
    return command == nmCommand::kHelpIndex ||
           std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

/// The caption of panel 105 among the panels' captions.
constexpr std::uint32_t kCaptionText = nmPanelText::kFirstCaption + 5;
/// The wait before a change in the folders reloads the pages (changes come in bursts).
constexpr int kReloadDelayMs = 200;

QString plainText(std::uint32_t command)
{
    return nmCommand::commandText(command).remove(QLatin1Char('&'));
}

} // namespace

std::span<const std::uint32_t> CTemplPalette::Commands()
{
    return kCommands;
}

CTemplPalette::CTemplPalette(IPaletteManager *manager, std::unique_ptr<ITemplPaletteHost> host)
    : CZTPanelBaseWnd(false, ZT::Panel::color::background)
    , CZTPalette(manager)
    , m_host(std::move(host))
{
    CWindowCommands *commands = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        if (!isPanelCommand(command))
            return false;
        RunCommand(command);
        return true;
    });
    // The apply menu's items carry their menu texts.
    commands->Action(nmCommand::kTemplateApplyToSubChart, templatePaletteString(kMenuSubChart));
    commands->Action(nmCommand::kTemplateApplyToChart, templatePaletteString(kMenuChart));
    commands->Action(nmCommand::kTemplateApplyToBoxes, templatePaletteString(kMenuSelection));
    m_reload.setSingleShot(true);
    m_reload.setInterval(kReloadDelayMs);
    connect(&m_reload, &QTimer::timeout, this, [this] { reload(); });
}

CTemplPalette::~CTemplPalette()
{
    m_reload.stop();
    if (m_bar)
        m_bar->StopLoading();
    DetachFromManager();
}

QString CTemplPalette::GetCaption() const
{
    return panelString(kCaptionText);
}

bool CTemplPalette::Create(QWidget *parent)
{
    setParent(parent);
    setObjectName(QStringLiteral("TemplatesPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(4);
    m_toolBar = new nmZTUI::ToolBar::CZTStaticToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("TemplatesToolBar"));
    m_toolBar->setToolTip(templatePaletteString(kToolBar));
    m_toolBar->SetOwner(this);
    QStyle *look = style();
    m_toolBar->AddButton(nmCommand::kTemplateBrowse,
                         look->standardIcon(QStyle::SP_DialogOpenButton),
                         plainText(nmCommand::kTemplateBrowse));
    m_toolBar->AddButton(nmCommand::kTemplateSettings,
                         look->standardIcon(QStyle::SP_FileDialogDetailedView),
                         plainText(nmCommand::kTemplateSettings));
    layout->addWidget(m_toolBar);
    m_bar = new CTmplShortcutBar(*m_host, this, this);
    m_bar->SetStateUpdater([this] { UpdateCommandStates(); });
    layout->addWidget(m_bar, 1);
    for (int page = 0; page < Bar::kPageCount; ++page) {
        CTmplListCtrl *list = m_bar->List(page);
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { UpdateCommandStates(); });
    }
    connect(m_bar, &QToolBox::currentChanged, this, [this] { UpdateCommandStates(); });
    UpdateCommandStates();
    show();
    return true;
}

void CTemplPalette::StartFolderWatch()
{
    QString folder;
    if (!m_host->TemplatesFolder(0, folder, false) && !folder.isEmpty()) {
        for (int kind = 0; kind <= 3; ++kind) {
            QString made;
            m_host->TemplatesFolder(kind, made, true);
        }
    }
    if (!m_host->TemplatesFolder(0, folder, false))
        return;
    watchFolders();
    m_watching = true;
    reload();
}

void CTemplPalette::watchFolders()
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                [this] { m_reload.start(); });
    }
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    for (int kind = 0; kind <= 3; ++kind) {
        QString folder;
        if (m_host->TemplatesFolder(kind, folder, false))
            m_watcher->addPath(folder);
    }
}

void CTemplPalette::reload()
{
    if (!m_watching || !m_bar)
        return;
    // A folder made or removed since is watched (or no longer) from now on.
    watchFolders();
    m_bar->StartLoading();
    UpdateCommandStates();
}

void CTemplPalette::ExpandPage(int page)
{
    if (m_bar)
        m_bar->ExpandPage(page);
}

bool CTemplPalette::QueryTemplateDrag(const QMimeData *data, bool *isDesign) const
{
    CTmplListCtrl *list = m_bar ? m_bar->GetActiveList() : nullptr;
    if (!data || !list || !data->hasFormat(CXOleDragListCtrl::getClipboardFormat()) ||
        !list->isMyDrag())
        return false;
    if (isDesign)
        *isDesign = list->Kind() == 0;
    return true;
}

QString CTemplPalette::GetDraggedTemplatePath(const QMimeData *data) const
{
    if (!QueryTemplateDrag(data, nullptr))
        return {};
    return m_bar->GetActiveList()->GetTemplatePath(true);
}

bool CTemplPalette::IsCommandEnabled(std::uint32_t command) const
{
    if (!m_bar)
        return false;
    const bool canApply = m_bar->CanApply();
    switch (command) {
    case nmCommand::kTemplateApplyToSubChart:
    case nmCommand::kTemplateApplyToChart:
    case nmCommand::kTemplateApplyToSelection:
        return canApply;
    case nmCommand::kTemplateApplyToBoxes:
        return canApply && m_host->IsBoxSelected();
    case nmCommand::kTemplateApplyToSelectedSubCharts:
        return canApply && m_host->HasSelectedSubCharts();
    case nmCommand::kTemplateDelete:
        return !m_bar->IsLoading() && m_bar->HasSelection();
    case nmCommand::kTemplateBrowse:
        return !m_bar->IsLoading();
    case nmCommand::kTemplateIdentifyFields:
    case nmCommand::kTemplateSettings:
        return m_host->HasActiveChartDocument();
    case nmCommand::kHelpIndex:
        return true;
    default:
        return false;
    }
}

void CTemplPalette::UpdateCommandStates()
{
    CWindowCommands *commands = CWindowCommands::Of(this);
    const auto update = [&](std::uint32_t command) {
        if (QAction *action = commands ? commands->Action(command) : nullptr)
            action->setEnabled(IsCommandEnabled(command));
    };
    for (std::uint32_t command : kCommands)
        update(command);
    update(nmCommand::kHelpIndex);
    if (m_toolBar)
        m_toolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
}

bool CTemplPalette::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    switch (command) {
    case nmCommand::kTemplateApplyToSubChart:
        m_bar->Apply(nmTemplateApply::kActiveSubChart);
        break;
    case nmCommand::kTemplateApplyToChart:
        m_bar->Apply(nmTemplateApply::kEntireChart);
        break;
    case nmCommand::kTemplateApplyToBoxes:
        m_bar->Apply(nmTemplateApply::kSelectedBoxes);
        break;
    case nmCommand::kTemplateApplyToSelectedSubCharts:
        m_bar->Apply(nmTemplateApply::kSelectedSubCharts);
        break;
    case nmCommand::kTemplateApplyToSelection:
        m_bar->Apply(m_host->IsBoxSelected() ? nmTemplateApply::kSelectedBoxes : nmTemplateApply::kActiveSubChart);
        break;
    case nmCommand::kTemplateDelete:
        if (CTmplListCtrl *list = m_bar->GetActiveList())
            list->DeleteSelectedTemplates();
        break;
    case nmCommand::kTemplateBrowse:
        browse();
        break;
    case nmCommand::kTemplateIdentifyFields:
        m_host->IdentifyFields();
        break;
    case nmCommand::kTemplateSettings:
        m_host->EditTemplateSettings();
        break;
    case nmCommand::kHelpIndex:
        if (XChartApp *app = m_host->AppServices())
            app->ShowHelp(kHelpId);
        break;
    default:
        return false;
    }
    UpdateCommandStates();
    return true;
}

void CTemplPalette::browse()
{
    QString chosen;
    if (TemplateBrowse(this, m_host->AppServices(), chosen,
                       templatePaletteString(kBrowseTitle),
                       viewTemplateString(nmViewTemplateText::kFilter)) == 0 ||
        chosen.isEmpty())
        return;
    const int kind = m_bar->GetExpandedPage();
    CTmplListCtrl *list = m_bar->GetActiveList();
    if (kind < 0 || !list)
        return;
    const QFileInfo file(chosen);
    QString folder;
    QString destination;
    if (file.isFile() && m_host->TemplatesFolder(kind, folder, true))
        destination = QFileInfo(folder + file.fileName()).absoluteFilePath();
    if (!nmUtils::Load::CLoadedTemplateList::IsTemplateOfType(file.absoluteFilePath(), kind)) {
        zt::platform::numberedMessage(kInvalidType, this, templatePaletteString(kInvalidType),
                                      clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                                      zt::platform::MB_ICONWARNING);
        return;
    }
    if (destination == file.absoluteFilePath())
        return;
    // The copy replaces a template of the same name in the page's folder.
    const bool copied = !destination.isEmpty() &&
                        (!QFileInfo::exists(destination) || QFile::remove(destination)) &&
                        QFile::copy(file.absoluteFilePath(), destination);
    if (!copied) {
        zt::platform::numberedMessage(kCannotCopy, this, templatePaletteString(kCannotCopy),
                                      clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                                      zt::platform::MB_ICONWARNING);
        return;
    }
    int counter = list->GetItemCount();
    const int row = list->AddTemplateItem(
        list->BuildTemplateItem(destination, m_host->AppServices(), counter));
    if (row >= 0)
        list->SelectAndShowMenu(row, true);
}

void CTemplPalette::OnAfterHideShow(bool shown)
{
    if (shown)
        UpdateCommandStates();
}

} // namespace kvx
