#include "Panovex/FileDialogs/ZTFileDialog.h"

#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/FileDialogs/FileDialogProfile.h"
#include "Panovex/FileDialogs/FileThumbnailModel.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWhatsThis>

namespace kvx {

namespace {

constexpr std::uint32_t kFileNotFoundText = 12251;
constexpr std::uint32_t kFolderMissingText = 12252;
constexpr std::uint32_t kReplaceText = 12253;
constexpr std::uint32_t kFileNameLabelText = 12254;
constexpr std::uint32_t kFileTypeLabelText = 12255;
constexpr int kOpenHelpTopic = 140;
constexpr int kSaveHelpTopic = 179;
constexpr int kNameLimit = 259;

const zt::platform::StringTableRegistration ztFileDialogTexts(
    "Panovex",
    {{CZTFileDialog::kOpenText, "&Open"},
     {CZTFileDialog::kSaveText, "&Save"},
     {kFileNotFoundText, "%1\nFile not found.\nCheck the file name and try again."},
     {kFolderMissingText, "%1\nThe folder does not exist.\nCheck the path and try again."},
     {kReplaceText, "%1 already exists.\nDo you want to replace it?"},
     {kFileNameLabelText, "File &name:"},
     {kFileTypeLabelText, "Files of &type:"}});

QString ztFileDialogFolder(const QString &folder)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return clean;
}

} // namespace

CZTFileDialog::CZTFileDialog(bool open, const QString &defaultExt, const QString &fileName,
                             unsigned int ofnFlags, const QString &filter, QWidget *parent,
                             unsigned int options)
    : QDialog(parent)
    , m_open(open)
    , m_defaultExt(defaultExt)
    , m_flags(ofnFlags | OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : 0u))
    , m_options(options)
{
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        m_typeNames << parts[i];
        m_typePatterns << parts[i + 1];
    }
    m_previewAvailable = open && (options & kOptionPreview);
    m_previewShown =
        m_previewAvailable && zt::platform::getProfileInt(QLatin1String(FileDialog::kSection),
                                                          QLatin1String(FileDialog::kPreviewEntry),
                                                          0) != 0;
    m_viewMode = zt::platform::getProfileInt(QLatin1String(FileDialog::kSection),
                                             QLatin1String(FileDialog::kViewModeEntry), vmList);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    setSizeGripEnabled(true);
    // The dialog's buttons and its view menu hand their commands to its own actions.
    CWindowCommands::Attach(this, [this](std::uint32_t command) { return handleCommand(command); });
    buildControls();
    QFileInfo proposed(QDir::fromNativeSeparators(fileName));
    if (!fileName.isEmpty() && proposed.isAbsolute() && proposed.dir().exists()) {
        m_folder = ztFileDialogFolder(proposed.absolutePath());
        SetFileNameText(proposed.fileName());
    } else {
        SetFileNameText(fileName);
    }
}

CZTFileDialog::~CZTFileDialog()
{
    // The preview window is the caller's: it leaves the dialog before the dialog's children go.
    QWidget *window = m_preview ? m_preview->GetWnd() : nullptr;
    if (window && isAncestorOf(window)) {
        window->hide();
        window->setParent(nullptr);
    }
}

void CZTFileDialog::buildControls()
{
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    m_files->setNameFilterDisables(false);
    m_thumbnails = new CFileThumbnailModel(m_files, this);

    m_places = new QListWidget(this);
    m_places->setObjectName(QStringLiteral("places"));
    m_places->setMaximumWidth(120);
    buildPlaces();

    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("folder"));
    auto *up = new QPushButton(QStringLiteral(".."), this);
    up->setObjectName(QStringLiteral("up"));
    // Return goes to the name box or the file list, never to a button of the dialog's.
    up->setAutoDefault(false);
    m_viewButton = new QPushButton(this);
    m_viewButton->setObjectName(QStringLiteral("viewMode"));
    m_viewButton->setAutoDefault(false);
    m_viewButton->setText(panovexString(nmCommand::kFileViewList).remove(u'&'));

    m_listView = new QListView(this);
    m_listView->setModel(m_thumbnails);
    m_listView->setObjectName(QStringLiteral("fileList"));
    m_treeView = new QTreeView(this);
    m_treeView->setModel(m_thumbnails);
    m_treeView->setRootIsDecorated(false);
    m_treeView->setItemsExpandable(false);
    m_treeView->setObjectName(QStringLiteral("fileDetails"));
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_listView);
    m_stack->addWidget(m_treeView);

    m_previewPane = new QWidget(this);
    m_previewPane->setObjectName(QStringLiteral("previewPane"));
    auto *paneLayout = new QVBoxLayout(m_previewPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    m_previewPlaceholder = new QWidget(m_previewPane);
    m_previewPlaceholder->setObjectName(QStringLiteral("previewPlaceholder"));
    paneLayout->addWidget(m_previewPlaceholder);
    m_previewPane->setVisible(false);

    m_fileName = new QComboBox(this);
    m_fileName->setEditable(true);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileName->lineEdit()->setMaxLength(kNameLimit);
    m_fileName->setInsertPolicy(QComboBox::NoInsert);
    // The box's keys reach its line edit past the filters: both are watched.
    m_fileName->installEventFilter(this);
    m_fileName->lineEdit()->installEventFilter(this);
    m_fileTypes = new QComboBox(this);
    m_fileTypes->setObjectName(QStringLiteral("fileType"));
    for (int i = 0; i < m_typeNames.size(); ++i)
        m_fileTypes->addItem(m_typeNames[i]);
    m_submit = new CXCoolBtn(this, kSubmitId);
    m_submit->setObjectName(QStringLiteral("submit"));
    m_submit->setText(panovexString(m_open ? kOpenText : kSaveText));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_folderEdit, 1);
    top->addWidget(up);
    top->addWidget(m_viewButton);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_stack, 1);
    middle->addWidget(m_previewPane, 1);
    auto *bottom = new QGridLayout;
    auto *nameLabel = new QLabel(panovexString(kFileNameLabelText), this);
    nameLabel->setBuddy(m_fileName);
    auto *typeLabel = new QLabel(panovexString(kFileTypeLabelText), this);
    typeLabel->setBuddy(m_fileTypes);
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(m_fileName, 0, 1);
    bottom->addWidget(m_submit, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(m_fileTypes, 1, 1);
    bottom->addWidget(m_cancel, 1, 2);
    bottom->setColumnStretch(1, 1);
    m_nameLabel = nameLabel;
    m_typeLabel = typeLabel;
    m_bottomRows = new QVBoxLayout;
    m_bottomRows->setSpacing(0);
    m_bottomRows->addLayout(bottom);
    auto *right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(middle, 1);
    right->addLayout(m_bottomRows);
    auto *whole = new QHBoxLayout(this);
    whole->addWidget(m_places);
    whole->addLayout(right, 1);
    resize(640, 420);

    connect(up, &QPushButton::clicked, this, [this] {
        QDir folder(m_folder);
        if (folder.cdUp())
            NavigatePath(folder.absolutePath());
    });
    connect(m_folderEdit, &QLineEdit::returnPressed, this,
            [this] { NavigatePath(m_folderEdit->text()); });
    connect(m_viewButton, &QPushButton::clicked, this, [this] {
        ShowViewModeMenu(m_viewButton->mapToGlobal(m_viewButton->rect().bottomLeft()));
    });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { CWindowCommands::Of(this)->PostCommand(kCancelId); });
    connect(m_places, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        NavigatePath(item->data(Qt::UserRole).toString());
    });
    connect(m_places, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        NavigatePath(item->data(Qt::UserRole).toString());
    });
    connect(m_fileTypes, &QComboBox::activated, this,
            [this](int index) { OnFileTypeChange(index + 1); });
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_listView),
                                    static_cast<QAbstractItemView *>(m_treeView)}) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, view] {
                    if (view == FileList())
                        OnSelChange();
                });
        connect(view, &QAbstractItemView::activated, this,
                [this](const QModelIndex &index) { onActivated(index); });
    }
}

void CZTFileDialog::buildPlaces()
{
    const auto add = [this](const QString &name, const QString &path) {
        if (path.isEmpty() || !QFileInfo(path).isDir())
            return;
        auto *item = new QListWidgetItem(name, m_places);
        item->setData(Qt::UserRole, ztFileDialogFolder(path));
    };
    add(QStringLiteral("Home"), QDir::homePath());
    add(QStringLiteral("Desktop"), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    add(QStringLiteral("Documents"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    add(QStringLiteral("My Charts"), GetMyChartsPath());
    QString pictures;
    if (GetMyPicturesFolder(pictures))
        add(QStringLiteral("Pictures"), pictures);
    add(QStringLiteral("Computer"), QDir::rootPath());
}

void CZTFileDialog::SetInitialFolder(const QString &folder)
{
    m_folder = ztFileDialogFolder(folder);
}

void CZTFileDialog::SetFilterIndex(int index)
{
    const int zeroBased = index > 0 ? index - 1 : 0;
    if (zeroBased < m_fileTypes->count())
        m_fileTypes->setCurrentIndex(zeroBased);
    m_fileType = m_fileTypes->currentIndex() < 0 ? 0 : m_fileTypes->currentIndex();
}

void CZTFileDialog::SetTitle(const QString &title)
{
    if (!title.isEmpty())
        setWindowTitle(title);
    else
        setWindowTitle(panovexString(m_open ? kOpenText : kSaveText).remove(u'&'));
}

void CZTFileDialog::SetPreview(IPreview *preview)
{
    m_preview = preview;
}

void CZTFileDialog::SetSubmitTitle(const QString &title)
{
    m_submitTitle = title;
    m_submit->setText(title.isEmpty() ? panovexString(m_open ? kOpenText : kSaveText) : title);
}

QAbstractItemView *CZTFileDialog::FileList() const
{
    return m_viewMode == vmDetails ? static_cast<QAbstractItemView *>(m_treeView)
                                   : static_cast<QAbstractItemView *>(m_listView);
}

QString CZTFileDialog::FileNameText() const
{
    return m_fileName->currentText();
}

void CZTFileDialog::SetFileNameText(const QString &text)
{
    m_fileName->setEditText(text.left(kNameLimit));
}

void CZTFileDialog::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        if (windowTitle().isEmpty())
            SetTitle(QString());
        if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
            m_folder = QDir::currentPath();
        applyFilter(m_fileTypes->currentIndex());
        NavigatePath(m_folder);
        SetViewMode(m_viewMode);
        if (m_previewAvailable && m_preview && m_preview->SubclassDlgItem(m_previewPlaceholder)) {
            m_previewPlaceholder = nullptr;
            m_preview->LoadFile(QString());
            m_preview->Enable(m_previewShown);
        }
        layoutPreview();
        m_fileName->setFocus();
    }
    QDialog::showEvent(event);
}

void CZTFileDialog::NavigatePath(const QString &folder)
{
    const QString clean = ztFileDialogFolder(folder);
    if (clean.isEmpty() || !QFileInfo(clean).isDir())
        return;
    m_folder = clean;
    m_folderEdit->setText(QDir::toNativeSeparators(clean));
    const QModelIndex root = m_thumbnails->mapFromSource(m_files->setRootPath(clean));
    m_listView->setRootIndex(root);
    m_treeView->setRootIndex(root);
    OnSelChange();
    OnFolderChange();
}

void CZTFileDialog::AddBottomRow(QWidget *row)
{
    m_bottomRows->addWidget(row);
}

void CZTFileDialog::applyFilter(int index)
{
    QStringList patterns;
    if (index >= 0 && index < m_typePatterns.size())
        patterns = m_typePatterns[index].split(u';', Qt::SkipEmptyParts);
    for (QString &pattern : patterns)
        pattern = pattern.trimmed();
    if (patterns.contains(QStringLiteral("*.*")) || patterns.contains(QStringLiteral("*")))
        patterns.clear();
    m_files->setNameFilters(patterns);
}

int CZTFileDialog::HelpTopic() const
{
    int id = m_helpId;
    if (id == 2)
        id = m_open ? kOpenHelpTopic : kSaveHelpTopic;
    return id == 0 ? 2 : id;
}

void CZTFileDialog::ShowHelp()
{
    DoCallHelp(HelpTopic(), dwTopic);
}

bool CZTFileDialog::ResolveShortcut(QString &path)
{
    const QFileInfo link(path);
    if (!link.isSymLink())
        return false;
    const QString target = link.symLinkTarget();
    if (target.isEmpty() || !QFileInfo::exists(target))
        return false;
    path = target;
    return true;
}

QSize CZTFileDialog::GetControlTextSize(const QWidget *window)
{
    if (!window)
        return {0, 0};
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(window))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(window))
        text = label->text();
    else
        text = window->windowTitle();
    text.remove(u'&');
    return window->fontMetrics().size(Qt::TextSingleLine, text);
}

QString CZTFileDialog::TypeExtension(const QString &displayText)
{
    const qsizetype open = displayText.lastIndexOf(u'(');
    const qsizetype close = displayText.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return {};
    const QString pattern = displayText.mid(open + 1, close - open - 1).trimmed();
    // One pattern "*.ext" whose extension holds no wildcard names an extension.
    if (!pattern.startsWith(QStringLiteral("*.")) || pattern.contains(u';') ||
        pattern.contains(u' ') || pattern.contains(u','))
        return {};
    const QString extension = pattern.mid(1);
    if (extension.size() < 2 || extension.contains(u'*') || extension.contains(u'?'))
        return {};
    return extension;
}

void CZTFileDialog::OnFileTypeChange(int index)
{
    applyFilter(index - 1);
    const QString extension = TypeExtension(m_fileTypes->itemText(index - 1));
    QString text = FileNameText();
    if (!extension.isEmpty() && !text.isEmpty()) {
        const qsizetype slash = text.lastIndexOf(u'/');
        const qsizetype dot = text.lastIndexOf(u'.');
        if (dot > slash)
            text.truncate(dot);
        SetFileNameText(text + extension);
    }
    m_fileType = index - 1;
}

void CZTFileDialog::OnSelChange()
{
    const QModelIndex current = FileList()->currentIndex();
    QString path;
    if (current.isValid() && current.parent() == FileList()->rootIndex())
        path = m_files->filePath(m_thumbnails->mapToSource(current));
    if (path.isEmpty())
        return;
    const bool link = QFileInfo(path).isSymLink();
    if (link && !ResolveShortcut(path)) {
        SetFileNameText(QString());
        return;
    }
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        if (m_preview)
            m_preview->LoadFile(QString());
        m_currentFile.clear();
        return;
    }
    if (path.compare(m_currentFile, Qt::CaseInsensitive) != 0) {
        m_currentFile = path;
        SetFileNameText(link ? path : info.fileName());
        if (m_preview && m_previewShown)
            m_preview->LoadFile(m_currentFile);
    }
}

void CZTFileDialog::SelectFile(const QString &path)
{
    const QModelIndex source = m_files->index(path);
    if (!source.isValid())
        return;
    FileList()->setCurrentIndex(m_thumbnails->mapFromSource(source));
}

void CZTFileDialog::onActivated(const QModelIndex &index)
{
    const QString path = m_files->filePath(m_thumbnails->mapToSource(index));
    if (QFileInfo(path).isDir()) {
        NavigatePath(path);
        return;
    }
    Submit();
}

QString CZTFileDialog::CurrentPathName() const
{
    const QString typed = FileNameText().trimmed();
    if (typed.isEmpty())
        return m_currentFile;
    const QString path = QDir::fromNativeSeparators(typed);
    return QDir::cleanPath(QFileInfo(path).isAbsolute() ? path : QDir(m_folder).filePath(path));
}

QString CZTFileDialog::completedName(const QString &path) const
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    QString extension = TypeExtension(m_fileTypes->currentText());
    if (extension.isEmpty() && !m_defaultExt.isEmpty())
        extension = m_defaultExt.startsWith(u'.') ? m_defaultExt : u'.' + m_defaultExt;
    return path + extension;
}

void CZTFileDialog::Submit()
{
    QString path = CurrentPathName();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isDir()) {
        NavigatePath(path);
        SetFileNameText(QString());
        return;
    }
    auto &prompter = zt::platform::prompter();
    const QString caption = windowTitle();
    if (m_open) {
        if (!QFileInfo::exists(path) && QFileInfo::exists(completedName(path)))
            path = completedName(path);
        if ((m_flags & OFN_FILEMUSTEXIST) && !QFileInfo::exists(path)) {
            prompter.Message(this, panovexString(kFileNotFoundText).arg(path), caption,
                             zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
            return;
        }
    } else {
        path = completedName(path);
        const QFileInfo place(path);
        if (!place.absoluteDir().exists()) {
            prompter.Message(this, panovexString(kFolderMissingText).arg(place.absolutePath()),
                             caption, zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
            return;
        }
        if (place.exists() && (m_flags & OFN_OVERWRITEPROMPT) &&
            prompter.Message(this, panovexString(kReplaceText).arg(path), caption,
                             zt::platform::MB_YESNO, zt::platform::MB_ICONWARNING) !=
                zt::platform::IDYES)
            return;
    }
    m_pathName = path;
    m_fileType = m_fileTypes->currentIndex() < 0 ? 0 : m_fileTypes->currentIndex();
    if (!OnFileOK())
        return;
    accept();
}

void CZTFileDialog::AcceptPath(const QString &path)
{
    m_pathName = path;
    accept();
}

bool CZTFileDialog::event(QEvent *event)
{
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        ShowHelp();
        return true;
    }
    return QDialog::event(event);
}

void CZTFileDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CZTFileDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && m_fileName && (watched == m_fileName || watched == m_fileName->lineEdit())) {
        auto *pressed = static_cast<QKeyEvent *>(event);
        if ((pressed->key() == Qt::Key_Return || pressed->key() == Qt::Key_Enter) &&
            !(pressed->modifiers() & ~Qt::KeypadModifier)) {
            // The name box takes Return before a shortcut of the program's windows does.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            Submit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CZTFileDialog::SaveState()
{
    const QString section = QLatin1String(FileDialog::kSection);
    if (m_previewAvailable)
        zt::platform::writeProfileInt(section, QLatin1String(FileDialog::kPreviewEntry),
                                      m_previewShown ? 1 : 0);
    zt::platform::writeProfileInt(section, QLatin1String(FileDialog::kViewModeEntry), m_viewMode);
}

void CZTFileDialog::done(int result)
{
    if (!m_stateSaved) {
        m_stateSaved = true;
        if (m_preview)
            m_preview->Abort();
        SaveState();
    }
    QDialog::done(result);
}

} // namespace kvx
