#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"

#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/Frame/Templates/TemplPaletteHost.h"
#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"

#include <QtCore/QDir>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

using namespace nmTemplatePaletteText;

constexpr const char *kSection = "TemplStg";
constexpr const char *kActiveListEntry = "ActiveList";
constexpr std::uint32_t kPageTitles[] = {kDesignPage, kBoxPage, kBranchPage};

/// The template files of a folder, by name.
QStringList templateFilesOf(const QString &folder)
{
    QStringList paths;
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.ztxt")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        paths << file.absoluteFilePath();
    return paths;
}

} // namespace

struct CTmplShortcutBar::SBatch
{
    CTmplListCtrl::Batch items;
};

CTmplShortcutBar::CTmplShortcutBar(ITemplPaletteHost &host, QWidget *commands, QWidget *parent)
    : QToolBox(parent)
    , m_host(host)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("TemplateShortcutBar"));
    for (int page = 0; page < kPageCount; ++page) {
        m_lists[std::size_t(page)] = new CTmplListCtrl(*this, page, this);
        addItem(m_lists[std::size_t(page)], templatePaletteString(kPageTitles[page]));
    }
    int remembered = zt::platform::getProfileInt(QString::fromLatin1(kSection),
                                                 QString::fromLatin1(kActiveListEntry), 0);
    if (remembered < 0 || remembered >= kPageCount)
        remembered = 0;
    setCurrentIndex(remembered);
    connect(this, &QToolBox::currentChanged, this, [this] { keepExpandedPage(); });
    m_loader.setInterval(0);
    connect(&m_loader, &QTimer::timeout, this, [this] { loadNext(); });
}

CTmplShortcutBar::~CTmplShortcutBar()
{
    StopLoading();
}

CTmplListCtrl *CTmplShortcutBar::List(int page) const
{
    return page >= 0 && page < kPageCount ? m_lists[std::size_t(page)] : nullptr;
}

int CTmplShortcutBar::GetExpandedPage() const
{
    return currentIndex();
}

CTmplListCtrl *CTmplShortcutBar::GetActiveList() const
{
    return List(GetExpandedPage());
}

void CTmplShortcutBar::ExpandPage(int page)
{
    if (page >= 0 && page < kPageCount && page != currentIndex())
        setCurrentIndex(page);
}

void CTmplShortcutBar::keepExpandedPage()
{
    zt::platform::writeProfileInt(QString::fromLatin1(kSection),
                                  QString::fromLatin1(kActiveListEntry), GetExpandedPage());
}

bool CTmplShortcutBar::StartLoading()
{
    StopLoading();
    QString folder;
    if (!m_host.TemplatesFolder(0, folder, true)) {
        for (CTmplListCtrl *list : m_lists)
            list->Reset();
        return false;
    }
    for (int page = 0; page < kPageCount; ++page) {
        QString pageFolder;
        m_pending[std::size_t(page)] = m_host.TemplatesFolder(page, pageFolder, true)
                                           ? templateFilesOf(pageFolder)
                                           : QStringList();
    }
    m_loadingPage = 0;
    m_counter = 0;
    m_batch = std::make_unique<SBatch>();
    m_loader.start();
    return true;
}

void CTmplShortcutBar::StopLoading()
{
    m_loader.stop();
    m_batch.reset();
    for (QStringList &pending : m_pending)
        pending.clear();
}

void CTmplShortcutBar::loadNext()
{
    if (!m_batch || m_loadingPage >= kPageCount) {
        StopLoading();
        return;
    }
    QStringList &pending = m_pending[std::size_t(m_loadingPage)];
    CTmplListCtrl *list = m_lists[std::size_t(m_loadingPage)];
    if (!pending.isEmpty()) {
        const QString path = pending.takeFirst();
        if (std::unique_ptr<CTmplListCtrl::STemplateItem> item =
                list->BuildTemplateItem(path, m_host.AppServices(), m_counter))
            m_batch->items.push_back(std::move(item));
        return;
    }
    // The page is read: its list shows the batch whole.
    list->FillFromBatch(std::move(m_batch->items));
    m_batch->items.clear();
    m_counter = 0;
    if (++m_loadingPage >= kPageCount)
        StopLoading();
}

bool CTmplShortcutBar::CanApply() const
{
    const CTmplListCtrl *list = GetActiveList();
    return list && list->getSelectedCount() == 1 && m_host.HasActiveChartView();
}

bool CTmplShortcutBar::HasSelection() const
{
    const CTmplListCtrl *list = GetActiveList();
    return list && list->getSelectedCount() > 0;
}

bool CTmplShortcutBar::Apply(int mode)
{
    if (!CanApply())
        return false;
    const QString path = GetActiveList()->GetTemplatePath(false);
    if (path.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool applied = m_host.ApplyTemplate(path, mode);
    QApplication::restoreOverrideCursor();
    return applied;
}

QMenu *CTmplShortcutBar::ShowContextMenu(const QPoint &screenPoint, bool exec)
{
    CWindowCommands *commands = m_commands ? CWindowCommands::Of(m_commands) : nullptr;
    if (!commands)
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TemplateContextMenu"));
    menu->setTitle(templatePaletteString(kContextMenu));
    menu->setAttribute(Qt::WA_DeleteOnClose, exec);
    // The apply entries of the page, then Delete, then Identify Fields; 0 parts them.
    std::vector<std::uint32_t> items;
    if (GetExpandedPage() == 1)
        items.push_back(nmCommand::kTemplateApplyToBoxes);
    items.push_back(nmCommand::kTemplateApplyToSubChart);
    if (m_host.HasSelectedSubCharts())
        items.push_back(nmCommand::kTemplateApplyToSelectedSubCharts);
    items.push_back(nmCommand::kTemplateApplyToChart);
    items.push_back(0);
    items.push_back(nmCommand::kTemplateDelete);
    items.push_back(0);
    items.push_back(nmCommand::kTemplateIdentifyFields);
    for (std::uint32_t id : items) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(commands->Action(id));
    }
    // The menu's items show as the panel's states say.
    if (m_updateStates)
        m_updateStates();
    if (!exec)
        return menu;
    // Right of the screen's middle the menu opens leftwards, its top at the point.
    QPoint at = screenPoint;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screenPoint.x() > screen->geometry().center().x())
        at.rx() -= menu->sizeHint().width();
    menu->popup(at);
    return menu;
}

bool CTmplShortcutBar::SendCommand(std::uint32_t command)
{
    CWindowCommands *commands = m_commands ? CWindowCommands::Of(m_commands) : nullptr;
    if (!commands)
        return false;
    if (m_updateStates)
        m_updateStates();
    return commands->SendCommand(command);
}

void CTmplShortcutBar::contextMenuEvent(QContextMenuEvent *event)
{
    ShowContextMenu(event->globalPos(), true);
    event->accept();
}

} // namespace kvx
