#include "Widgora/Ftp/FtpList.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Ftp/FtpDataManager.h"
#include "Smorvale/Ftp/FtpSslDataManager.h"
#include "Widgora/Ftp/FtpProfileDlg.h"
#include "Widgora/Texts/FtpTexts.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace kvx {

using nmFtpText::ftpString;

namespace {

/// A folder entry ordered by its sort key: the greater leading number first, then the rest
/// of the keys as exact strings.
class CFolderItem final : public QTreeWidgetItem
{
public:
    CFolderItem(const QString &name, const QIcon &icon)
        : m_key(QStringLiteral("1") + name)
    {
        setText(0, name);
        setIcon(0, icon);
    }
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const auto *folder = dynamic_cast<const CFolderItem *>(&other);
        if (!folder)
            return QTreeWidgetItem::operator<(other);
        const int mine = m_key.left(1).toInt();
        const int theirs = folder->m_key.left(1).toInt();
        if (mine != theirs)
            return mine > theirs;
        return QString::compare(m_key.mid(1), folder->m_key.mid(1), Qt::CaseSensitive) < 0;
    }

private:
    QString m_key;
};

/// Why the last operation of `client` failed; empty when it does not say.
QString clientError(sm::IFtpManager &client)
{
    if (auto *plain = dynamic_cast<sm::CFtpDataManager *>(&client))
        return plain->lastError();
    if (auto *secure = dynamic_cast<sm::CFtpSslDataManager *>(&client))
        return secure->client().lastError();
    return {};
}

/// Connects `client` to `address` with the wait cursor shown.
bool connectTo(sm::IFtpManager &client, const QString &address)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool connected = client.SetFtpUrl(&address) && client.Connect();
    QApplication::restoreOverrideCursor();
    return connected;
}

void tellError(QWidget *parent, sm::IFtpManager &client, std::uint32_t caption)
{
    QString text = clientError(client);
    if (text.isEmpty())
        text = ftpString(nmFtpText::kException);
    zt::platform::prompter().Message(parent, text, ftpString(caption), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
}

bool atRoot(const QString &path)
{
    return path.isEmpty() || path == QLatin1String("/") || path == QLatin1String("\\");
}

} // namespace

// ---- the up button ----

CMyBtn::CMyBtn(CFtpList &owner, QWidget *parent)
    : QPushButton(parent)
    , m_owner(owner)
{
    setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    setToolTip(ftpString(nmFtpText::kUpTip));
}

void CMyBtn::enterEvent(QEnterEvent *event)
{
    setCursor(m_owner.IsAtRoot() ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    QPushButton::enterEvent(event);
}

// ---- the browse ----

void CFtpList::SplitHostText(const QString &text, QString &host, QString &path)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    host = slash < 0 ? text : text.left(slash);
    path = slash < 0 ? QString() : text.mid(slash);
    if (path.endsWith(QLatin1Char('\\')))
        path[path.size() - 1] = u'/';
    else if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (path == QLatin1String("/"))
        path.clear();
}

void CFtpList::Browse(CFtpProfile &profile)
{
    const bool anonymous = profile.AnonymousCheck()->isChecked();
    const QString password = anonymous ? QString() : profile.PasswordEdit()->text();
    const QString user = anonymous ? QString() : profile.UserEdit()->text();
    QString host;
    QString path;
    SplitHostText(profile.HostEdit()->text(), host, path);
    const QString address = CFtpProfile::BuildAddress(host, user, password, anonymous, true);
    const int port = profile.FieldPort();
    std::unique_ptr<sm::IFtpManager> client;
    const auto type = EFtpConnectionType(profile.ConnectionList()->isVisible()
                                             ? profile.GetConnectionType()
                                             : int(EFtpConnectionType::SimpleFtp));
    if (type == EFtpConnectionType::SimpleFtp) {
        client = std::make_unique<sm::CFtpDataManager>(address, port);
    } else {
        // Explicit TLS too goes through the secure client: the login never travels in clear.
        auto secure = std::make_unique<sm::CFtpSslDataManager>(
            type == EFtpConnectionType::ImplicitSsl, port);
        if (!profile.TrustedCertificates().isEmpty())
            secure->client().setTrustedCertificates(profile.TrustedCertificates());
        client = std::move(secure);
    }
    if (!connectTo(*client, address)) {
        tellError(&profile, *client, nmFtpText::kSessionProfile);
        return;
    }
    CFtpList browser(*client, host, path, profile.IsFileRequired(), profile, password, user,
                     !anonymous);
    zt::platform::prompter().RunModal(&browser);
    client->Disconnect();
}

CFtpList::CFtpList(sm::IFtpManager &client, const QString &host, const QString &path,
                   bool fileMode, CFtpProfile &profile, const QString &password,
                   const QString &user, bool notAnonymous)
    : CZTDialog(kTemplateId, &profile)
    , m_client(client)
    , m_profile(profile)
    , m_strHost(host)
    , m_strPath(path)
    , m_bFileMode(fileMode)
    , m_password(password)
    , m_user(user)
    , m_bNotAnonymous(notAnonymous)
    , m_bAtRoot(atRoot(path))
{
    setWindowTitle(ftpString(nmFtpText::kFtpList));
    m_location = new QComboBox(this);
    m_location->setEditable(true);
    m_location->setInsertPolicy(QComboBox::NoInsert);
    m_location->setMinimumWidth(280);
    m_up = new CMyBtn(*this, this);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_select = new QPushButton(ftpString(nmFtpText::kSelect), this);
    m_select->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(m_location, 1);
    top->addWidget(m_up);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_list, 1);
    outer->addLayout(buttons);
    m_location->lineEdit()->installEventFilter(this);
    connect(m_location, &QComboBox::activated, this,
            [this](int index) { GoTo(m_location->itemText(index)); });
    connect(m_up, &QPushButton::clicked, this, [this] {
        if (m_bAtRoot)
            return;
        GoUp();
        ToHistoryTop();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EnterSelected(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // A list emptied for another folder leaves "&Select" as it was.
        const QList<QTreeWidgetItem *> chosen = m_list->selectedItems();
        if (!chosen.isEmpty())
            m_select->setEnabled(chosen.front()->text(0) != QLatin1String("."));
    });
    connect(m_select, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(2); });
}

CFtpList::~CFtpList() = default;

int CFtpList::GetHelpID() const
{
    return m_profile.GetHelpID();
}

void CFtpList::OnInitDialog()
{
    if (m_bFirstRun) {
        CZTDialog::OnInitDialog();
        QStringList columns{ftpString(nmFtpText::kNameColumn)};
        if (m_bFileMode)
            columns << ftpString(nmFtpText::kDateColumn) << ftpString(nmFtpText::kSizeColumn);
        m_list->setHeaderLabels(columns);
        m_list->setIconSize(QSize(16, 16));
    }
    Refresh();
}

void CFtpList::Refresh()
{
    ToHistoryTop();
    ListFolder();
    if (m_bFileMode)
        m_select->setEnabled(false);
    UpdateUp();
    ShowLocation();
    SizeColumns();
    m_list->sortItems(0, Qt::AscendingOrder);
}

void CFtpList::ListFolder()
{
    m_list->clear();
    QStringList names;
    m_client.GetFolderDir(m_strPath, names, true);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString &name : names)
        m_list->insertTopLevelItem(0, new CFolderItem(name, folder));
    m_list->sortItems(0, Qt::AscendingOrder);
}

void CFtpList::ToHistoryTop()
{
    const QString location = Location();
    const int found = m_location->findText(location, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_location->removeItem(found);
    m_location->insertItem(0, location);
    m_location->setCurrentIndex(0);
}

void CFtpList::UpdateUp()
{
    m_bAtRoot = atRoot(m_strPath);
    m_up->setEnabled(!m_bAtRoot);
}

void CFtpList::ShowLocation()
{
    m_location->setEditText(Location());
}

void CFtpList::SizeColumns()
{
    const int third = m_list->viewport()->width() / 3;
    for (int column = 0; column < m_list->columnCount() && column < 3; ++column)
        m_list->setColumnWidth(column, third);
}

void CFtpList::resizeEvent(QResizeEvent *event)
{
    CZTDialog::resizeEvent(event);
    SizeColumns();
}

void CFtpList::GoUp()
{
    if (m_bAtRoot)
        return;
    QString path = m_strPath;
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('/')),
                                    path.lastIndexOf(QLatin1Char('\\')));
    path = last < 0 ? QString() : path.left(last + 1);
    m_strPath = path.isEmpty() ? QStringLiteral("/") : path;
    ListFolder();
    ShowLocation();
    UpdateUp();
}

void CFtpList::EnterSelected()
{
    const QList<QTreeWidgetItem *> chosen = m_list->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString name = chosen.front()->text(0);
    if (name == QLatin1String("..")) {
        GoUp();
    } else if (name != QLatin1String(".")) {
        m_strPath = (m_strPath.isEmpty() ? QStringLiteral("/") : m_strPath) + name +
                    QLatin1Char('/');
        ToHistoryTop();
        ListFolder();
    }
    ShowLocation();
    UpdateUp();
}

void CFtpList::GoTo(const QString &text)
{
    if (text == Location())
        return;
    m_bFirstRun = false;
    QString host;
    QString path;
    SplitHostText(text, host, path);
    m_bAtRoot = atRoot(path);
    m_strPath = path;
    m_location->setEditText(QString());
    if (host != m_strHost) {
        const QString address =
            CFtpProfile::BuildAddress(host, m_user, m_password, !m_bNotAnonymous, true);
        if (!connectTo(m_client, address)) {
            tellError(this, m_client, nmFtpText::kFtpList);
            done(1);
            return;
        }
        m_strHost = host;
    }
    Refresh();
    m_location->lineEdit()->end(false);
}

void CFtpList::OnSelect()
{
    const QString text = m_location->currentText();
    const QString location = Location();
    done(1);
    if (text.isEmpty())
        return;
    m_profile.SetHostText(location);
    if (m_bFileMode)
        m_profile.SetFileName(text.mid(location.size()));
    m_profile.accept();
}

bool CFtpList::eventFilter(QObject *watched, QEvent *event)
{
    if (m_location && watched == m_location->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_bTyped = true;
            GoTo(m_location->lineEdit()->text());
            m_bTyped = false;
            return true;
        }
    }
    return CZTDialog::eventFilter(watched, event);
}

} // namespace kvx
