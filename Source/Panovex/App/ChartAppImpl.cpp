#include "Panovex/App/ChartAppImpl.h"

#include "Corvalin/Boundary/Serializer.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Panovex/Dialogs/PswdDlg.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Services/ClipboardFormats.h"
#include "Panovex/Services/UserAccount.h"
#include "Platform/Library/Library.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/NamedMutex/NamedMutex.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Profile/Profile.h"
#include "Platform/Registry/AppProfile.h"

#include <mutex>
#include <new>
#include <utility>

namespace kvx {
namespace {

std::atomic<CChartAppImpl *> currentChartApp{nullptr};

/// The XML chart format's serializer library, loaded once by absolute path for the life of
/// the process: the engine's registry keeps the module it made until the process ends.
void registerXmlChartFormat()
{
    static std::mutex guard;
    static bool registered = false;
    std::lock_guard<std::mutex> hold(guard);
    if (registered)
        return;
    zt::platform::Library loaded = zt::platform::Library::loadFromFolder(
        zt::platform::pluginFolder(), QStringLiteral("libMarquelle.so"));
    auto function = loaded.isLoaded()
                        ? reinterpret_cast<ModuleFunction>(loaded.resolve("EnumSerializers"))
                        : nullptr;
    if (!function)
        return;
    // Kept in storage that is never destroyed: the library must outlive the registry's module,
    // which lives until the process ends.
    alignas(zt::platform::Library) static unsigned char keptLibrary[sizeof(zt::platform::Library)];
    new (keptLibrary) zt::platform::Library(std::move(loaded));
    XAddSerializer(function);
    registered = true; // the library stays loaded while the registry keeps its module
}

} // namespace

QString CChartAppImpl::m_cfRTF;
QString CChartAppImpl::m_cfHTML;
QString CChartAppImpl::m_cfDate;

CChartAppImpl::CChartAppImpl()
{
    if (m_cfRTF.isEmpty())
        m_cfRTF = QString::fromLatin1(kRtfMimeName);
    if (m_cfHTML.isEmpty())
        m_cfHTML = QString::fromLatin1(kHtmlMimeName);
    if (m_cfDate.isEmpty())
        m_cfDate = QString::fromLatin1(kDateTimeMimeName);
    m_pTemplateReadingMutex = std::make_unique<zt::platform::NamedMutex>(
        QString::fromLatin1(kTemplateReadingMutexName));
    // The application is its own navigation; panels find it through the context.
    Services().Register<INavigation>(this);
    CChartAppImpl *none = nullptr;
    currentChartApp.compare_exchange_strong(none, this);
}

CChartAppImpl::~CChartAppImpl()
{
    CChartAppImpl *self = this;
    currentChartApp.compare_exchange_strong(self, nullptr);
    // The observers still attached detach themselves later; they must not reach this object.
    m_notifyList.Clear(this);
}

CChartAppImpl *CChartAppImpl::CurrentApp()
{
    return currentChartApp.load();
}

bool CChartAppImpl::runPswdDialog(IDecryptor *decryptor, EPswdDialogType type)
{
    return RunPswdDialog(decryptor, type);
}

bool CChartAppImpl::ShowFormatDateTimeDlg(unsigned short &flags)
{
    return ShowDateFormatDialog(flags);
}

void CChartAppImpl::ShowHelp(int helpId)
{
    DoCallHelp(helpId, dwTopic);
}

void CChartAppImpl::exitInstance()
{
    CZTIFHolderFake::exitInstance();
}

bool CChartAppImpl::initInstance(void *instance)
{
    registerXmlChartFormat();
    return CZTIFHolderFake::initInstance(instance, true);
}

// ---- the user ----

void CChartAppImpl::CurrentUser(QString &out)
{
    if (m_bUserNameValid) {
        out = m_userName;
        return;
    }
    QString logon;
    if (!LogonUserName(logon)) {
        m_bUserNameValid = false;
        out.clear();
        return;
    }
    m_userName = zt::platform::getProfileString(QString::fromLatin1(kSettingsSection),
                                                QString::fromLatin1(kAltUserNameEntry), logon);
    m_bUserNameValid = true;
    out = m_userName;
}

void CChartAppImpl::DefaultUserEmail(QString &out)
{
    MailAccountAddress(out);
}

void CChartAppImpl::ChangeUser(const QString &user)
{
    m_userName = user.left(kUserNameMaxLength);
    m_bUserNameValid = true;
    zt::platform::writeProfileString(QString::fromLatin1(kSettingsSection),
                                     QString::fromLatin1(kAltUserNameEntry), m_userName);
}

bool CChartAppImpl::IsAutoCreatePerson() const
{
    return const_cast<CChartAppImpl *>(this)->GetAppAutoCreatePerson();
}

QString CChartAppImpl::GetLocalizationSubdirectoryName()
{
    const QString language = zt::platform::readProfileString(
        zt::platform::localisationFilePath(), QStringLiteral("Program"), QStringLiteral("DefLang"),
        QStringLiteral("NUL"), 1024);
    if (language.compare(QStringLiteral("NUL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("en");
    return language;
}

// ---- the abort request ----

bool CChartAppImpl::IsAbort() const
{
    // A true answer consumes one request, as an auto-reset event does.
    return m_bAbortNeeded.load() && m_abortSignalled.exchange(false);
}

void CChartAppImpl::Abort()
{
    m_abortSignalled.store(true);
}

void CChartAppImpl::Reset()
{
    m_abortSignalled.store(false);
}

void CChartAppImpl::SetAbortNeeded(bool needed)
{
    m_bAbortNeeded.store(needed);
}

// ---- the observer hub ----

void CChartAppImpl::RegisterNotify(INotifyElement *element, bool atHead)
{
    m_notifyList.Register(element, atHead);
}

void CChartAppImpl::UnregisterNotify(INotifyElement *element)
{
    m_notifyList.Unregister(element);
}

bool CChartAppImpl::isRegistered(INotifyElement *element)
{
    return m_notifyList.IsRegistered(element);
}

void CChartAppImpl::NotifyItemsChanged(XUpdator *updator)
{
    m_notifyList.Deliver([updator](INotifyElement *element) { element->OnItemsChanged(updator); });
}

void CChartAppImpl::NotifyDocumentOpened(XProject *project)
{
    m_notifyList.Deliver([project](INotifyElement *element) { element->OnDocumentOpened(project); });
}

void CChartAppImpl::NotifyDocumentClosed(XProject *project)
{
    if (IsDestroyEvent())
        return;
    m_notifyList.Deliver([project](INotifyElement *element) { element->OnDocumentClosed(project); });
}

void CChartAppImpl::NotifySelectionChanged(ISelectionChange *change, IChartView *chartView)
{
    if (IsDestroyEvent())
        return;
    auto *view = static_cast<CZTView *>(chartView);
    m_notifyList.Deliver(
        [change, view](INotifyElement *element) { element->OnSelectionChanged(change, view); });
}

void CChartAppImpl::NotifyChanged(void (*function)(INotifyElement *, void *), void *data)
{
    if (!function)
        return;
    m_notifyList.Deliver([function, data](INotifyElement *element) { function(element, data); });
}

CZTView *CChartAppImpl::getActiveZTView()
{
    XNotify *notify = getNotify();
    return notify ? static_cast<CZTView *>(notify->GetActiveZTView()) : nullptr;
}

INotifyElement *CChartAppImpl::getProfilePanel() const
{
    return m_notifyList.FindPanel(INotifyElement::pkProfilePanel);
}

INotifyElement *CChartAppImpl::getFindByFace() const
{
    return m_notifyList.FindPanel(INotifyElement::pkFindByFace);
}

INotifyElement *CChartAppImpl::getSearchPanel() const
{
    return m_notifyList.FindPanel(INotifyElement::pkSearchPanel);
}

void CChartAppImpl::ShowDockableFindByFace(bool show)
{
    if (isFindByFaceRegister())
        implementShowDockableFindByFace(show);
}

// ---- the active editor ----

IZTEditor *CChartAppImpl::ActivateNewZTEditor(IZTEditor *editor)
{
    if (IZTEditor *old = m_pActiveEditor) {
        m_pActiveEditor = nullptr;
        if (!old->OnDeActivateEditor(this))
            m_pActiveEditor = old;
    }
    if (!m_pActiveEditor && editor && editor->OnActivateEditor(this))
        m_pActiveEditor = editor;
    return m_pActiveEditor;
}

bool g_fnForceCloseActiveEditor()
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    if (!app)
        return true;
    return !(app->GetActiveZTEditor() && app->ActivateNewZTEditor(nullptr));
}

bool g_fnCanCloseActiveEditor()
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    if (!app)
        return true;
    IZTEditor *editor = app->GetActiveZTEditor();
    return editor ? editor->CanCloseEditor() : true;
}

} // namespace kvx
