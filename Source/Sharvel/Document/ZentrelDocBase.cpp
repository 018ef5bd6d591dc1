#include "Sharvel/Document/ZentrelDocBase.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Clipboard/ClipboardFormats.h"
#include "Sharvel/Module/SharvelModule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileDevice>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration docBaseTexts(
    kSharvelModuleName,
    {{CZentrelDocBase::kSameNameText,
      "Zentrel can not give a project the same name as an opened project.\nType a different "
      "name for the project you want to save."},
     {CZentrelDocBase::kOpenedReadOnlyText,
      "File '%s' was opened read-only.\nSave with a different name."},
     {CZentrelDocBase::kInUseSaveText, "File '%s' is in use.\nSave with a different name."},
     {CZentrelDocBase::kNotWritableSaveText,
      "File '%s' cannot be written: its folder is missing or may not be written to.\nSave "
      "with a different name."},
     {CZentrelDocBase::kInUseOpenText,
      "File '%s' is in use.\nDo you want to open it read-only?"},
     {CZentrelDocBase::kSaveChangesText, "Save changes to %s?"}});

/// String `id` with its "%s" replaced by `path`.
QString docBaseText(std::uint32_t id, const wchar_t *path)
{
    QString text = sharvelString(id);
    text.replace(QLatin1String("%s"), path ? QString::fromWCharArray(path) : QString());
    return text;
}

unsigned docBaseStyle(zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon)
{
    return unsigned(buttons) | unsigned(icon);
}

QString docBasePath(const wchar_t *path)
{
    return path ? QString::fromWCharArray(path) : QString();
}

} // namespace

QString CZentrelDocBase::m_cfPersons;
QString CZentrelDocBase::m_cfChart;
QString CZentrelDocBase::m_cfSel;
QString CZentrelDocBase::m_cfContent;
QString CZentrelDocBase::m_cfSetup;

CZentrelDocBase::CZentrelDocBase()
{
    // Documents are made on the user-interface thread only.
    if (m_cfPersons.isEmpty())
        m_cfPersons = RegisterClipboardFormat(QStringLiteral("CF_Zentrel5.Person"));
    if (m_cfChart.isEmpty())
        m_cfChart = RegisterClipboardFormat(QStringLiteral("CF_Zentrel5.chart"));
    if (m_cfSel.isEmpty())
        m_cfSel = RegisterClipboardFormat(QStringLiteral("CF_Zentrel5.Selection"));
    if (m_cfContent.isEmpty())
        m_cfContent = RegisterClipboardFormat(QStringLiteral("CF_Zentrel5.Content"));
    if (m_cfSetup.isEmpty())
        m_cfSetup = RegisterClipboardFormat(QStringLiteral("CF_Zentrel5.Setup"));
}

CZentrelDocBase::~CZentrelDocBase()
{
    m_pSaveTarget.reset();
    CloseZTXFile();
}

bool CZentrelDocBase::SaveModified()
{
    if (!IsModified())
        return true;
    const QString path = GetPathName();
    QString shown = path.isEmpty() ? QCoreApplication::applicationName() : path;
    QString text = sharvelString(kSaveChangesText);
    text.replace(QLatin1String("%s"), shown);
    switch (ShowMessage(text, docBaseStyle(zt::platform::MB_YESNOCANCEL,
                                           zt::platform::MB_ICONWARNING))) {
    case zt::platform::IDNO:
        return true;
    case zt::platform::IDYES: {
        if (path.isEmpty())
            return false;
        const std::wstring name = path.toStdWString();
        return OnSaveDocument(name.c_str());
    }
    default:
        return false;
    }
}

int CZentrelDocBase::ShowMessage(const QString &text, unsigned type)
{
    if (auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp()))
        return app->DoMessageBox(text, type, 0);
    return zt::platform::prompter().Message(nullptr, text, QCoreApplication::applicationName(),
                                            zt::platform::promptButtonsOf(type),
                                            zt::platform::promptIconOf(type));
}

zt::platform::KeptFile *CZentrelDocBase::OpenZTXFile(const wchar_t *path, bool &readOnly,
                                                      bool forSave)
{
    const QString name = docBasePath(path);
    if (forSave) {
        readOnly = false;
        zt::platform::KeptFile::TargetState state;
        return zt::platform::KeptFile::openTarget(name, state).release();
    }
    return zt::platform::KeptFile::open(name, true, readOnly).release();
}

void CZentrelDocBase::CloseZTXFile()
{
    delete m_pFile;
    m_pFile = nullptr;
    m_bReadOnly = false;
}

zt::platform::KeptFile *CZentrelDocBase::GetFile(const wchar_t *path, unsigned access)
{
    (void)path, (void)access;
    return m_pSaveTarget ? m_pSaveTarget.get() : m_pFile;
}

void CZentrelDocBase::ReleaseFile(zt::platform::KeptFile *file, bool abort)
{
    // The kept file stays open. An aborted save removes only its replacement: the file on
    // disk and its lock stay as they were. (A completed replacement is already durable.)
    if (file && abort)
        file->abandonReplacement();
}

bool CZentrelDocBase::OnOpenDocument(const wchar_t *path)
{
    if (path) {
        CloseZTXFile();
        m_pFile = OpenZTXFile(path, m_bReadOnly, false);
        if (!m_pFile)
            return false;
        // A chart another program has open is offered read-only; one that may only be read
        // here (a shipped sample in a read-only folder) opens read-only without a question.
        if (m_bReadOnly && m_pFile->isInUse() &&
            ShowMessage(docBaseText(kInUseOpenText, path),
                        docBaseStyle(zt::platform::MB_YESNO, zt::platform::MB_ICONQUESTION)) !=
                zt::platform::IDYES) {
            CloseZTXFile();
            SetCancelFileOpen(true);
            return false;
        }
    }
    const bool result = CZTDocument::OnOpenDocument(path);
    if (!result)
        CloseZTXFile();
    return result;
}

void CZentrelDocBase::OnCloseDocument()
{
    m_pSaveTarget.reset();
    CloseZTXFile();
    CZTDocument::OnCloseDocument();
}

void CZentrelDocBase::OnShowDocument(bool show)
{
    // The re-centring of fitted views after an embedded item is shown maximised has nothing
    // to do: a document is never embedded here.
    CZTDocument::OnShowDocument(show);
}

bool CZentrelDocBase::SetCurrentZtxFileSettingsBeforeSave(const wchar_t *path)
{
    m_pSaveTarget.reset();
    bool readOnly = m_bReadOnly;
    const QString name = docBasePath(path);
    const bool other =
        !m_pFile || zt::platform::KeptFile::canonicalPath(m_pFile->path()) !=
                        zt::platform::KeptFile::canonicalPath(name);
    std::unique_ptr<zt::platform::KeptFile> target;
    zt::platform::KeptFile::TargetState state = zt::platform::KeptFile::TargetState::Writable;
    if (other)
        target = zt::platform::KeptFile::openTarget(name, state);
    if (!other && readOnly) {
        ShowSaveRefusal(kOpenedReadOnlyText, path);
        return false;
    }
    if (other && !target) {
        ShowSaveRefusal(state == zt::platform::KeptFile::TargetState::InUse
                            ? kInUseSaveText
                            : kNotWritableSaveText,
                        path);
        return false;
    }
    // The kept file stays kept until the save has put the new file in place.
    m_pSaveTarget = std::move(target);
    return true;
}

void CZentrelDocBase::InstallSaveTarget()
{
    if (!m_pSaveTarget)
        return;
    CloseZTXFile();
    m_pFile = m_pSaveTarget.release();
    m_bReadOnly = false;
}

bool CZentrelDocBase::CheckTargetByName(const wchar_t *path)
{
    const QString name = docBasePath(path);
    const bool kept = m_pFile && zt::platform::KeptFile::canonicalPath(m_pFile->path()) ==
                                     zt::platform::KeptFile::canonicalPath(name);
    std::uint32_t refusal = 0;
    if (kept) {
        refusal = m_bReadOnly ? kOpenedReadOnlyText : 0;
    } else {
        switch (zt::platform::KeptFile::probeTarget(name)) {
        case zt::platform::KeptFile::TargetState::Writable: break;
        case zt::platform::KeptFile::TargetState::InUse: refusal = kInUseSaveText; break;
        case zt::platform::KeptFile::TargetState::Refused: refusal = kNotWritableSaveText; break;
        }
    }
    if (refusal == 0)
        return true;
    ShowSaveRefusal(refusal, path);
    return false;
}

void CZentrelDocBase::ShowSaveRefusal(std::uint32_t text, const wchar_t *path)
{
    m_eLastSaveOutcome = ESaveOutcome::Refused;
    ShowMessage(docBaseText(text, path),
                docBaseStyle(zt::platform::MB_OK, zt::platform::MB_ICONWARNING));
}

bool CZentrelDocBase::IsSaveAsPossible(const wchar_t *path)
{
    if (!path)
        return false;
    const QString canonical = zt::platform::KeptFile::canonicalPath(docBasePath(path));
    auto *app = dynamic_cast<CZTWinApp *>(CChartAppImpl::CurrentApp());
    if (!app)
        return true;
    for (IShellDocument *document : app->GetDocuments()) {
        if (document == this || document->GetPathName().isEmpty())
            continue;
        if (zt::platform::KeptFile::canonicalPath(document->GetPathName()) == canonical) {
            m_eLastSaveOutcome = ESaveOutcome::Refused;
            ShowMessage(sharvelString(kSameNameText),
                        docBaseStyle(zt::platform::MB_OK, zt::platform::MB_ICONERROR));
            return false;
        }
    }
    return true;
}

bool CZentrelDocBase::getSearchExpression(CDataSearchHolder *out)
{
    if (!m_search.m_bHoldsSearch)
        return false;
    if (out)
        *out = m_search;
    return true;
}

void CZentrelDocBase::storeSearchExpression(CDataSearchHolder *search, bool first, bool second)
{
    if (search)
        m_search = *search;
    m_search.m_bHoldsSearch = true;
    m_search.m_bFirstFlag = first;
    if (second)
        m_search.m_bSecondMark = true;
}

// ---- the adapters ----

bool CZentrelDocBase::Qy5Reader::GetStorage(zt::platform::Storage *storage)
{
    return XReadBytes::GetStorage(storage);
}

long CZentrelDocBase::Qy5Reader::Read(long count, void *buffer)
{
    if (!buffer || count <= 0)
        return 0;
    try {
        return long(m_archive.read(buffer, count));
    } catch (...) {
        return 0;
    }
}

bool CZentrelDocBase::Qy5Reader::Close(int code)
{
    (void)code;
    return true;
}

bool CZentrelDocBase::Qy5Writer::CreateStorage(zt::platform::Storage *storage)
{
    return XSaveBytes::CreateStorage(storage);
}

bool CZentrelDocBase::Qy5Writer::Write(long count, const void *data)
{
    if (!data || count <= 0)
        return false;
    try {
        m_archive.write(data, count);
    } catch (...) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CZentrelDocBase::Qy5Writer::Close(int code)
{
    (void)code;
    auto *file = dynamic_cast<QFileDevice *>(&m_archive.device());
    const bool flushed = !file || (file->flush() && file->error() == QFileDevice::NoError);
    if (!flushed)
        m_failed = true;
    return !m_failed;
}

} // namespace kvx
