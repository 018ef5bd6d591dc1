// The chart model's serialisation: the project written through the engine with the document's
// save choice, or read through the engine (a template opens as a new untitled project, a
// viewer file's protection is kept for its next save and lifted in memory).

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Actions/ProjectProtection.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/Save/SaveHelper.h"
#include "ZentrelClient/Model/ProtectedException.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <string>

namespace kvx {

namespace {

/// The extension of the archive's file with its dot (".ztx"), at most 256 characters; empty
/// when the archive has no file or the name has no extension.
std::wstring ModelSerializeExtension(zt::platform::Archive &archive)
{
    const auto *file = dynamic_cast<const QFileDevice *>(&archive.device());
    if (!file)
        return {};
    const QString suffix = QFileInfo(file->fileName()).suffix();
    if (suffix.isEmpty())
        return {};
    return (QLatin1Char('.') + suffix).left(256).toStdWString();
}

XChartApp *ModelSerializeHost()
{
    return CChartAppImpl::CurrentApp();
}

} // namespace

void CZTModel::Serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring())
        WriteProject(archive);
    else
        ReadProject(archive);
}

void CZTModel::WriteProject(zt::platform::Archive &archive)
{
    if (!m_pProject || !m_pDocument)
        return;
    CZentrelDocBase::Qy5Writer writer(archive);
    XSaveHelper choice(m_pDocument);
    int formatCode = kChartFormatCode;
    int saveOption = 0;
    if (m_pDocument->IsServerSerializeProcess()) {
        formatCode = kViewerFormatCode;
        saveOption = kContainerSaveOption;
    } else if (m_bSavingFile) {
        saveOption = kSavingFileSaveOption;
    }
    const int result = XSaveProject(&choice, &writer, false, formatCode, saveOption, L"");
    // A save the engine refused must not be put in place of the file it replaces: the
    // document's save gives up on a serialisation that throws.
    if (IsFailureCode(result))
        throw zt::platform::ArchiveException(zt::platform::ArchiveException::WriteFault);
    m_bModified = false;
}

void CZTModel::ReadProject(zt::platform::Archive &archive)
{
    if (m_pProject) {
        XProject *previous = m_pProject;
        SetProject(nullptr);
        previous->Release();
    }
    CZentrelDocBase::Qy5Reader reader(archive);
    const std::wstring extension = ModelSerializeExtension(archive);
    XChartApp *host = ModelSerializeHost();
    XProject *opened = nullptr;
    m_nOpenResult =
        XOpenProjectTellingDamage(&opened, host, &reader, -1, extension.c_str(), &m_readDamage);
    if (m_nOpenResult == 0 && opened) {
        CProject *project = ProjectObject(opened);
        CProjectFileInfo info;
        if (project)
            project->FileInfo().GetFileInfo(info, 0);
        const std::int32_t formatCode = info.version & 0xFFFF;
        m_nTemplateKind = IsTemplateCode(formatCode)
                              ? static_cast<int>((static_cast<std::uint32_t>(info.version) >> 16))
                              : -1;
        if (m_nTemplateKind != -1) {
            // A template always opens as a new untitled chart made from it.
            XProject *made = nullptr;
            const int created = XCreateProject(&made, host, true, opened);
            opened->Release();
            opened = IsFailureCode(created) ? nullptr : made;
            if (!opened) {
                if (made)
                    made->Release();
                m_nOpenResult = created; // the document hears why nothing opened
            }
        } else if (IsViewerCode(formatCode) && project) {
            CProjectFileInfo viewer;
            project->FileInfo().GetFileInfo(viewer, CProjectFileInfo::frProtectionText);
            m_nViewerProtectionKind = static_cast<int>(viewer.flags & 0xF0);
            if (m_nViewerProtectionKind != 0) {
                m_strViewerProtectionText = viewer.protectionText;
                XVariant kept;
                if (!project->Parameters().GetValue(kViewerProtectionValueId, 0, kept) ||
                    kept.GetKind() != xvBytes)
                    kept.Clear();
                m_viewerProtectionValue = kept;
                kvxutils::SetProjectProtectType(opened, kvxutils::fptNone, nullptr);
            }
        }
        if (opened)
            SetProject(opened);
    } else {
        if (opened)
            opened->Release();
        if (m_nOpenResult == kProtectedOpenResult) {
            if (m_pDocument)
                m_pDocument->SetModifiedFlag(false);
            throw CProtectedException();
        }
    }
    m_bModified = false;
}

} // namespace kvx
