// The save of the document base, by file type.

#include "Sharvel/Document/ZentrelDocBase.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QFileInfo>

#include <string>

namespace kvx {
namespace {

XChProject *docSaveChProject(XProject *project)
{
    return dynamic_cast<XChProject *>(project);
}

std::wstring docSaveFolderOf(const wchar_t *path)
{
    const QFileInfo info(QString::fromWCharArray(path));
    return (info.absolutePath() + QLatin1Char('/')).toStdWString();
}

} // namespace

bool CZentrelDocBase::OnSaveDocument(const wchar_t *path)
{
    m_eLastSaveOutcome = ESaveOutcome::NotWritten;
    const bool saved = SaveByType(path);
    if (saved)
        m_eLastSaveOutcome = ESaveOutcome::Saved;
    return saved;
}

bool CZentrelDocBase::SaveByType(const wchar_t *path)
{
    if (!path)
        return CZTDocument::OnSaveDocument(nullptr); // an embedded item's save: none here
    XProject *project = GetXProject();
    if (!IsSaveAsPossible(path) || !project)
        return false;
    XChProject *chProject = docSaveChProject(project);
    int type = GetFileType(path, -1);
    if (type == 0) {
        XVersion *version = chProject ? chProject->GetVersion() : nullptr;
        const QString name = QString::fromWCharArray(path);
        if (version && IsViewerFileType(EFileType(version->GetFileType())))
            type = ftCurrentViewer;
        else if (name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
            type = ftCurrentChart;
    }
    // Pictures and the HTML page are drawn from the current view's chart.
    if (type == kLastPictureType)
        return SaveAsHTML(path, m_pCurrentView, false);
    if (type >= kFirstPictureType && type < kLastPictureType)
        return SaveAsPicture(path, m_pCurrentView, false, EFileType(type));
    if (type == ftCurrentChart && !m_bEmbedded)
        return SaveInPlace(path);
    if (type == ftCurrentViewer) {
        // The protection is the document's before the file is written.
        CZTEditStep step(project, EZTEditAction::FileProtection, this);
        if (m_nProtectKind == kvxutils::fptPassword ||
            m_nProtectKind == kvxutils::fptPasswordWithLines) {
            step.SetFileProtection(m_nProtectKind, nullptr);
            if (m_protectData.GetKind() == xvBytes)
                step.SetParameter(kvxutils::passwordBlockParameter, 0, m_protectData);
        } else if (m_nProtectKind == kvxutils::fptProtectionText) {
            const std::u16string text = m_strProtectPassword.toStdU16String();
            step.SetFileProtection(kvxutils::fptProtectionText, text.c_str());
        }
        step.End();
        return SaveByEngine(path, type, true);
    }
    if (type == ftCurrentOther)
        return SaveByEngine(path, type, true);
    if (IsTemplateFileType(EFileType(type)))
        return SaveTemplate(path, type);
    return SaveByEngine(path, type, false);
}

bool CZentrelDocBase::SaveInPlace(const wchar_t *path)
{
    const bool old = SetModelInPlaceSave(true);
    bool result = false;
    if (SetCurrentZtxFileSettingsBeforeSave(path)) {
        // Serialised into a new file that replaces the target (the kept file, or the target
        // named) only once it is complete, durable and locked.
        result = CZTDocument::OnSaveDocument(path);
        if (result && !IsTemporaryFile()) {
            InstallSaveTarget();
            if (XChProject *project = docSaveChProject(GetXProject()))
                if (XVersion *version = project->GetVersion())
                    version->SetVersionText1(QString::fromWCharArray(path));
        }
        // A temporary copy is let go: the document keeps the chart file it shows.
        m_pSaveTarget.reset();
    }
    SetModelInPlaceSave(old);
    return result;
}

bool CZentrelDocBase::SaveByEngine(const wchar_t *path, int type, bool clearModified)
{
    XChProject *project = docSaveChProject(GetXProject());
    if (!project)
        return false;
    // Checked, never created or emptied: the engine writes a new file and renames it over
    // the target only once it is complete.
    if (!CheckTargetByName(path))
        return false;
    // The engine asks the document what to write and how to resolve what the format cannot
    // hold.
    if (SaveThroughChoice(path, type) != 0)
        return false;
    // The kept file no longer holds what the document shows.
    CloseZTXFile();
    if (clearModified)
        SetModifiedFlag(false);
    return true;
}

bool CZentrelDocBase::SaveTemplate(const wchar_t *path, int type)
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    auto *shell = dynamic_cast<CZentrelBaseApp *>(app);
    CZTView *view = shell ? shell->GetActiveZTView() : app ? app->getActiveZTView() : nullptr;
    XChPosition *position = nullptr;
    if (view) {
        const CZTSelection *selection = view->GetSelection();
        if (CZTBox *box = selection ? selection->GetActiveBox() : nullptr)
            position = box->GetXPosition();
        else if (CTessarin *chart = view->GetTessarin())
            if (CZTGroupBox *root = chart->GetRootGroupBox())
                position = root->GetXPosition();
    }
    if (!position)
        return false;
    const std::wstring folder = docSaveFolderOf(path);
    XProject *made = nullptr;
    if (XSaveProjectAsTemplate(position, folder.c_str(), &made) != 0 || !made)
        return false;
    XPtr<XProject> newProject;
    newProject.Attach(made);
    bool result = false;
    if (CheckTargetByName(path)) {
        if (XChProject *choice = docSaveChProject(newProject.Get());
            choice && XSaveProjectFile(choice, path, type, true) == 0) {
            CloseZTXFile();
            SetModifiedFlag(false);
            result = true;
        }
    }
    if (auto *project = docSaveChProject(newProject.Get()))
        project->ClearHistory(true, true);
    return result;
}

} // namespace kvx
