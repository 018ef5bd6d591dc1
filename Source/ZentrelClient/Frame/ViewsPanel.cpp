#include "ZentrelClient/Frame/ViewsPanel.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Files/FileWatch.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Lists/ListRecords.h"
#include "Panovex/Panels/PanelColors.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Panels/ZTPanelToolBar.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/ViewsFolder.h"
#include "ZentrelClient/Frame/ViewsListCtrl.h"
#include "ZentrelClient/Frame/ViewsOrder.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/PanelTexts.h"
#include "ZentrelClient/Texts/ViewsPanelTexts.h"
#include "ZentrelClient/View/ViewTemplates.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

using namespace nmViewsPanelText;
namespace pm = zt::platform;

/// The toolbar's buttons, in their order, with the picture each shows.
struct SButton
{
    std::uint32_t command;
    QStyle::StandardPixmap picture;
};
constexpr SButton kButtons[] = {
    {CViewsPanel::cmdBrowse, QStyle::SP_DirOpenIcon},
    {CViewsPanel::cmdTemplateSettings, QStyle::SP_FileDialogDetailedView},
    {CViewsPanel::cmdAddNewView, QStyle::SP_FileDialogNewFolder},
    {CViewsPanel::cmdEditView, QStyle::SP_FileDialogContentsView},
    {CViewsPanel::cmdDeleteView, QStyle::SP_TrashIcon},
    {CViewsPanel::cmdCopyView, QStyle::SP_FileLinkIcon},
    {CViewsPanel::cmdManageViews, QStyle::SP_FileDialogListView},
};

/// The prompt ("prompt\ntip": before the line break) or the tip (after it) of a command.
QString commandText(std::uint32_t command, bool tip)
{
    const QString text = viewsPanelString(kFirstCommandText + (command - CViewsPanel::cmdBrowse));
    const int split = text.indexOf(QLatin1Char('\n'));
    return split < 0 ? text : tip ? text.mid(split + 1) : text.left(split);
}

constexpr int kMargin = 4;

/// Whether the view file at `path` may be changed: a file whose owner may write it (a file
/// marked read-only is not renamed, edited or deleted from the panel).
bool isChangeableFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && (file.permissions() & QFileDevice::WriteOwner);
}

} // namespace

CViewsPanel::CViewsPanel(IPaletteManager *manager, IMainFrameHost *host)
    : CZTPalette(manager)
    , m_pHost(host)
{
    setObjectName(QStringLiteral("viewsPanel"));
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return RunCommand(command); });
}

CViewsPanel::~CViewsPanel()
{
    if (m_pApp)
        m_pApp->Services().Unregister<IViewsDragSource>(this);
    if (m_watch)
        m_watch->RemoveByHWND(this);
    DetachFromManager();
}

bool CViewsPanel::doCreate(XChartApp *app, QWidget *parent)
{
    m_pApp = app;
    if (parent)
        setParent(parent);
    m_toolBar = new CZTPanelToolBar(this);
    m_toolBar->SetOwner(this);
    m_toolBar->setObjectName(QStringLiteral("ViewsToolBar"));
    for (const SButton &button : kButtons) {
        const int at = m_toolBar->AddButton(button.command, style()->standardIcon(button.picture),
                                            commandText(button.command, true));
        if (QToolButton *tool = m_toolBar->GetButton(at))
            tool->installEventFilter(this);
    }
    m_status = new QLabel(viewsPanelString(kDefaultStatus), this);
    m_status->setObjectName(QStringLiteral("ViewsStatus"));
    m_list = new CViewsListCtrl(this);
    if (!m_list->CreateList())
        return false;
    m_list->SetApplyHandler([this](int row) { ApplyRow(row); });
    m_list->SetDragAllowed([this] { return activeChartView() != nullptr; });
    m_list->SetEditClosedHandler([this](int row) { onEditClosed(row); });
    m_list->installEventFilter(this);
    connect(m_list, &CZTExtListCtrl::notify, this,
            [this](const CListNotify &notice, bool *stop) { onListNotify(notice, stop); });
    if (app)
        app->Services().Register<IViewsDragSource>(this);
    watchFolder();
    RescanViews();
    doLayout();
    UpdateCommandStates();
    show();
    return true;
}

QString CViewsPanel::GetCaption() const
{
    return panelString(nmPanelText::kFirstCaption + 15);
}

QString CViewsPanel::ViewsFolder(bool create) const
{
    QString folder;
    if (!m_pHost || !m_pHost->GetUserTemplatesPath(3, folder, create))
        return {};
    return QDir::cleanPath(folder);
}

void CViewsPanel::watchFolder()
{
    const QString folder = ViewsFolder(false);
    if (folder.isEmpty() || folder == m_watched)
        return;
    if (!m_watch)
        m_watch = std::make_unique<CFileWatch>();
    m_watch->RemoveByHWND(this);
    if (m_watch->AddWatchItem(folder + QLatin1Char('/'), this, nullptr, false, 0) != 0)
        m_watched = folder;
}

void CViewsPanel::RescanViews()
{
    if (!m_list || m_list->IsEditing())
        return;
    // The new views not saved yet stay listed.
    ViewsTemplateFileList entries = CViewsOrder::Scan(ViewsFolder(false), &m_customOrder);
    m_list->SetEntries(std::move(entries));
    UpdateCommandStates();
}

CZentrelView *CViewsPanel::activeChartView() const
{
    auto *view = m_pApp ? static_cast<CZTView *>(m_pApp->getActiveZTView()) : nullptr;
    return dynamic_cast<CZentrelView *>(view);
}

IViewTemplates *CViewsPanel::viewTemplates() const
{
    return m_pApp ? m_pApp->Services().Find<IViewTemplates>() : nullptr;
}

int CViewsPanel::message(std::uint32_t id, const QString &text, unsigned buttons,
                         unsigned icon) const
{
    return pm::numberedMessage(id, window(), text, clientString(nmClientText::kAppTitle),
                               pm::promptButtonsOf(buttons), pm::promptIconOf(icon));
}

bool CViewsPanel::ApplyRow(int row)
{
    QString path;
    CZentrelView *view = activeChartView();
    IViewTemplates *templates = viewTemplates();
    if (!view || !templates || !m_list || m_list->IsEditing())
        return false;
    if (m_list->EntryAt(row))
        m_list->SelectItem(row);
    // "Original Layout": the layout the chart had before its first view, when it keeps one.
    if (row == 0 ? !templates->WriteOriginalLayout(*view, path)
                 : !m_list->EntryAt(row) || !m_list->GetViewPath(nullptr, path))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool applied = templates->ApplyView(*view, path);
    QGuiApplication::restoreOverrideCursor();
    return applied;
}

bool CViewsPanel::IsViewDrag(const QMimeData *data) const
{
    return data && m_list && data->hasFormat(CXOleDragListCtrl::getClipboardFormat()) &&
           m_list->isMyDrag();
}

bool CViewsPanel::GetViewFile(const QMimeData *data, QString &file) const
{
    if (!IsViewDrag(data))
        return false;
    // "Original Layout" dragged: the layout the chart keeps, written out.
    if (m_list->GetDragInfo()->startRow == 0) {
        CZentrelView *view = activeChartView();
        IViewTemplates *templates = viewTemplates();
        return view && templates && templates->WriteOriginalLayout(*view, file);
    }
    return m_list->GetViewPath(m_list->GetDragInfo(), file);
}

bool CViewsPanel::IsCommandEnabled(std::uint32_t command) const
{
    CZentrelView *view = activeChartView();
    const ViewsTemplateFile *entry = m_list ? m_list->SelectedEntry() : nullptr;
    const bool writable = entry && !entry->IsNew() && isChangeableFile(entry->GetPath());
    switch (command) {
    case cmdBrowse:
        return true;
    case cmdAddNewView:
        return view && view->GetModel() && view->GetModel()->GetDocument() && viewTemplates() &&
               !(m_list && m_list->IsEditing());
    case cmdEditView:
    case cmdDeleteView:
        return writable;
    case cmdCopyView:
        return entry && !entry->IsNew();
    case cmdHelp:
        return true;
    default:
        // The template settings come with their dialog; the list is managed in the panel.
        return false;
    }
}

void CViewsPanel::UpdateCommandStates()
{
    if (m_toolBar)
        m_toolBar->EnableButtons([this](std::uint32_t command) { return IsCommandEnabled(command); });
}

bool CViewsPanel::RunCommand(std::uint32_t command)
{
    if (!IsCommandEnabled(command))
        return false;
    switch (command) {
    case cmdBrowse:
        browseViews();
        break;
    case cmdAddNewView:
        addNewView();
        break;
    case cmdEditView:
        editView();
        break;
    case cmdDeleteView:
        deleteView();
        break;
    case cmdCopyView:
        copyView();
        break;
    case cmdHelp:
        DoCallHelp(kHelpTopic, dwTopic);
        break;
    default:
        return false;
    }
    UpdateCommandStates();
    return true;
}

void CViewsPanel::addNewView()
{
    CZentrelView *view = activeChartView();
    const QString folder = ViewsFolder(true);
    if (!view || folder.isEmpty())
        return;
    watchFolder();
    const QString name = CViewsFolder::NewViewName(m_list->Entries(), folder);
    auto entry = std::make_unique<ViewsTemplateFile>(QString(), name,
                                                     ViewsTemplateFile::kNewViewOrder);
    entry->SetNew(true);
    entry->SetDocument(view->GetModel() ? view->GetModel()->GetDocument() : nullptr);
    entry->SetDescription(viewsPanelString(kNewViewDescription));
    const int row = m_list->InsertEntry(std::move(entry));
    ViewsTemplateFile *added = m_list->EntryAt(row);
    if (row < 0 || !added || !added->IsNew())
        return;
    m_list->ClearSelection();
    m_list->SelectItem(row);
    m_list->EnsureVisible(row, false);
    m_list->setFocus();
    if (auto *editor = qobject_cast<QLineEdit *>(m_list->EditLabel(row))) {
        editor->setFocus();
        editor->setText(name);
        editor->selectAll();
    }
}

void CViewsPanel::onListNotify(const CListNotify &notice, bool *stop)
{
    if (notice.code == nsListView::kBeginLabelEdit) {
        if (stop && !beginLabelEdit(notice.iItem))
            *stop = true;
    } else if (notice.code == nsListView::kEndLabelEdit) {
        const bool taken = endLabelEdit(notice.iItem, notice.text);
        if (stop)
            *stop = true; // the panel's rows show what the folder holds
        (void)taken;
    }
}

bool CViewsPanel::beginLabelEdit(int row)
{
    const ViewsTemplateFile *entry = m_list->EntryAt(row);
    if (!entry)
        return false;
    if (!entry->IsNew()) {
        if (!isChangeableFile(entry->GetPath()))
            return false;
    }
    m_list->SetEditing(row);
    UpdateCommandStates();
    return true;
}

bool CViewsPanel::endLabelEdit(int row, const QString &typed)
{
    m_list->SetEditing(-1);
    ViewsTemplateFile *entry = m_list->EntryAt(row);
    const QString text = typed.trimmed();
    bool taken = false;
    if (entry && text.isEmpty()) {
        if (entry->IsNew())
            onEditClosed(row);
    } else if (entry) {
        const int other = m_list->FindRowByName(text);
        const bool same = entry->GetName().compare(text, Qt::CaseInsensitive) == 0;
        if (other > 0 && other != row) {
            message(kNameTaken, viewsPanelString(kNameTaken), pm::MB_OK, pm::MB_ICONWARNING);
        } else if (!CViewsFolder::IsValidName(text)) {
            message(kInvalidName, viewsPanelString(kInvalidName), pm::MB_OK, pm::MB_ICONWARNING);
        } else if (entry->IsNew()) {
            taken = saveNewView(*entry, text);
        } else if (!same) {
            taken = renameView(*entry, text);
        }
        // A new view whose name was refused is named again.
        if (!taken && entry->IsNew() && m_list->RowOf(entry) > 0) {
            const int at = m_list->RowOf(entry);
            QTimer::singleShot(0, this, [this, at] {
                if (m_list->EntryAt(at) && m_list->EntryAt(at)->IsNew())
                    m_list->EditLabel(at);
            });
        }
    }
    UpdateCommandStates();
    if (taken)
        QTimer::singleShot(0, this, [this] { RescanViews(); });
    return taken;
}

bool CViewsPanel::saveNewView(ViewsTemplateFile &entry, const QString &name)
{
    const QString folder = ViewsFolder(true);
    CZentrelView *view = activeChartView();
    IViewTemplates *templates = viewTemplates();
    const QString path = CViewsFolder::PathOf(folder, name);
    // The file of a view the panel does not list is not overwritten.
    if (QFileInfo::exists(path)) {
        message(kNameTaken, viewsPanelString(kNameTaken), pm::MB_OK, pm::MB_ICONWARNING);
        return false;
    }
    if (folder.isEmpty() || !view || !templates || !templates->SaveChartAsView(*view, path)) {
        message(kSaveFailed, viewsPanelString(kSaveFailed), pm::MB_OK, pm::MB_ICONWARNING);
        return false;
    }
    entry.SetPath(path);
    entry.SetName(name);
    entry.SetNew(false);
    entry.SetDocument(nullptr);
    // A new view keeps its place right after "Original Layout".
    CViewsOrder::Store(name, ViewsTemplateFile::kNewViewOrder);
    return true;
}

bool CViewsPanel::renameView(ViewsTemplateFile &entry, const QString &name)
{
    const QFileInfo file(entry.GetPath());
    const QString folder = ViewsFolder(false);
    // Only a file of the view folder is renamed, and only within it.
    if (folder.isEmpty() || QDir::cleanPath(file.absolutePath()) != folder)
        return false;
    const QString target = QDir(folder).filePath(name + QLatin1Char('.') + file.suffix());
    QFile from(entry.GetPath());
    if (QFileInfo::exists(target) || !from.rename(target)) {
        QString text = viewsPanelString(kRenameFailed);
        text.replace(QLatin1String("%1"), entry.GetName());
        text.replace(QLatin1String("%2"), from.errorString());
        message(kRenameFailed, text, pm::MB_OK, pm::MB_ICONWARNING);
        return false;
    }
    CViewsOrder::Renamed(entry.GetName(), name, entry.GetOrder(), m_customOrder);
    entry.SetPath(target);
    entry.SetName(name);
    return true;
}

void CViewsPanel::onEditClosed(int row)
{
    // Escape while a new view is named: its row goes (once the editor is gone), no file is
    // left.
    const ViewsTemplateFile *entry = m_list->EntryAt(row);
    if (!entry || !entry->IsNew())
        return;
    QTimer::singleShot(0, this, [this, entry] {
        if (m_list->RowOf(entry) > 0 && !m_list->IsEditing())
            m_list->RemoveEntry(entry);
        UpdateCommandStates();
    });
}

void CViewsPanel::editView()
{
    const ViewsTemplateFile *entry = m_list->SelectedEntry();
    if (m_list->GetSelectedCount() > 1) {
        message(kSelectSingleView, viewsPanelString(kSelectSingleView), pm::MB_OK, pm::MB_ICONWARNING);
        return;
    }
    if (auto *app = dynamic_cast<CZTWinApp *>(m_pApp); app && entry)
        app->OpenDocumentFile(entry->GetPath());
}

void CViewsPanel::deleteView()
{
    const ViewsTemplateFile *entry = m_list->SelectedEntry();
    if (!entry || message(kDeleteViewQuestion, viewsPanelString(kDeleteViewQuestion),
                          pm::MB_YESNO, pm::MB_ICONWARNING) != pm::IDYES)
        return;
    const QString folder = ViewsFolder(false);
    QFile file(entry->GetPath());
    // Only a file of the view folder is deleted.
    const bool inside = !folder.isEmpty() &&
                        QDir::cleanPath(QFileInfo(entry->GetPath()).absolutePath()) == folder;
    if (!inside || !file.remove()) {
        QString text = viewsPanelString(kCouldNotDelete);
        text.replace(QLatin1String("%1"), entry->GetName());
        text.replace(QLatin1String("%2"), inside ? file.errorString() : QString());
        message(kCouldNotDelete, text, pm::MB_OK, pm::MB_ICONWARNING);
    }
    RescanViews();
}

void CViewsPanel::copyView()
{
    const ViewsTemplateFile *entry = m_list->SelectedEntry();
    if (!entry)
        return;
    const QString target = CViewsFolder::MakeCopyName(entry->GetPath());
    QFile file(entry->GetPath());
    if (!file.copy(target)) {
        QString text = viewsPanelString(kCouldNotCopy);
        text.replace(QLatin1String("%1"), entry->GetName());
        text.replace(QLatin1String("%2"), file.errorString());
        message(kCouldNotCopy, text, pm::MB_OK, pm::MB_ICONWARNING);
        return;
    }
    // A copy of a read-only view may be changed.
    QFile copy(target);
    copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    RescanViews();
}

void CViewsPanel::browseViews()
{
    QString chosen;
    if (TemplateBrowse(window(), m_pApp, chosen, viewsPanelString(kBrowseTitle)) == 0 ||
        chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    const QString folder = ViewsFolder(true);
    if (!file.isFile() || !CViewsFolder::IsViewFile(file.absoluteFilePath())) {
        message(kInvalidTemplateType, viewsPanelString(kInvalidTemplateType), pm::MB_OK, pm::MB_ICONWARNING);
        return;
    }
    const QString target = folder.isEmpty() ? QString() : QDir(folder).filePath(file.fileName());
    if (target == file.absoluteFilePath())
        return; // already a view
    if (!target.isEmpty() && QFileInfo::exists(target))
        QFile::remove(target);
    if (target.isEmpty() || !QFile::copy(chosen, target)) {
        message(kCannotCopyTemplate, viewsPanelString(kCannotCopyTemplate), pm::MB_OK, pm::MB_ICONWARNING);
        return;
    }
    watchFolder();
    RescanViews();
}

bool CViewsPanel::event(QEvent *event)
{
    if (CFileWatch::m_msgFileWatchNotify != 0 &&
        int(event->type()) == int(CFileWatch::m_msgFileWatchNotify)) {
        RescanViews();
        return true;
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Enter)
        UpdateCommandStates();
    return CPaletteBaseFrame::event(event);
}

bool CViewsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The list's keys: F2 renames the selected view, Delete deletes it, F1 is the help.
    // The window's own shortcuts for these keys (the chart's Delete) wait while the list has
    // the focus.
    if (watched == m_list && event->type() == QEvent::ShortcutOverride && !m_list->IsEditing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_Delete || key == Qt::Key_F1) {
            event->accept();
            return true;
        }
    }
    if (watched == m_list && event->type() == QEvent::KeyPress && !m_list->IsEditing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = m_list->getFirstSelectedIndex();
        if (key == Qt::Key_F2 && m_list->EntryAt(row) && IsCommandEnabled(cmdEditView)) {
            m_list->EditLabel(row);
            return true;
        }
        if (key == Qt::Key_Delete && IsCommandEnabled(cmdDeleteView))
            return RunCommand(cmdDeleteView);
        if (key == Qt::Key_F1)
            return RunCommand(cmdHelp);
    }
    // A button's prompt in the status line while the mouse is over it.
    if (auto *button = qobject_cast<QToolButton *>(watched); button && m_status) {
        if (event->type() == QEvent::Enter) {
            for (int at = 0; at < m_toolBar->GetButtonsCount(); ++at)
                if (m_toolBar->GetButton(at) == button)
                    m_status->setText(commandText(m_toolBar->GetButtonCommand(at), false));
        } else if (event->type() == QEvent::Leave) {
            m_status->setText(viewsPanelString(kDefaultStatus));
        }
    }
    return CPaletteBaseFrame::eventFilter(watched, event);
}

void CViewsPanel::OnAfterHideShow(bool shown)
{
    if (shown) {
        watchFolder();
        RescanViews();
    }
}

void CViewsPanel::resizeEvent(QResizeEvent *event)
{
    CPaletteBaseFrame::resizeEvent(event);
    doLayout();
}

void CViewsPanel::doLayout()
{
    if (!m_toolBar || !m_status || !m_list)
        return;
    const int usable = width() - 2 * kMargin;
    int top = 2 * kMargin - 1;
    const int bar = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(kMargin, top, usable, bar);
    top += bar + 3 * kMargin;
    const int text = m_status->sizeHint().height();
    m_status->setGeometry(2 * kMargin, top, usable - kMargin, text);
    top += text + 3 * kMargin;
    m_list->setGeometry(kMargin, top, usable, std::max(0, height() - kMargin - top));
    m_list->SetColumnWidth(0, std::max(20, usable - 3));
}

} // namespace kvx
