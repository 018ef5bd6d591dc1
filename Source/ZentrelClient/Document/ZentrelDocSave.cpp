// The chart document's saves: Save, Save As with its choices and warnings, and the question
// before a changed chart closes. The document base writes the file.

#include "ZentrelClient/Document/ZentrelDoc.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UndoLocker.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Document/SaveExportChoice.h"
#include "ZentrelClient/Document/TrackedChangesSave.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QFileInfo>

#include <string>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration zentrelDocSaveTexts(
    kClientStringTable,
    {{CZentrelDoc::kNotXmlSafeText,
      "%s may contain features that cannot be saved in ZTML format.\r\n* To save click Yes.\r\n"
      "* To preserve formatting, click No and save as an Zentrel (*.ztx) file. "},
     {CZentrelDoc::kTemplateReadOnlyText,
      "%s file is read only.\r\nTo save a copy, click YES, then give the project a new name in "
      "the Save As dialog box."},
     {CZentrelDoc::kEarlierVersionText,
      "You are choosing to save a file created in a previous version of Zentrel.\nThis file "
      "may become incompatible with earlier versions.\nTo prevent this, select Save As under "
      "the Zentrel menu and save your file in the version of Zentrel it was created in.\n"
      "* Click Yes to save your file as new version\n* Click No to cancel"},
     {CZentrelDoc::kPictureFailedText, "Error - unable to save file(s)"},
     {CZentrelDoc::kNotWrittenText,
      "File '%s' could not be written.\nAny file of that name is as it was; the chart keeps its "
      "changes."},
     {CZentrelDoc::kSaveChangesToText, "Do you want to save the changes to %1?"}});

unsigned saveStyle(zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon)
{
    return unsigned(buttons) | unsigned(icon);
}

XVersion *saveVersion(XProject *project)
{
    auto *chartProject = project ? dynamic_cast<XChProject *>(project) : nullptr;
    return chartProject ? chartProject->GetVersion() : nullptr;
}

/// The current code of the kind of `code` (chart 29, template 30, viewer 31, XML 32).
int currentCodeOf(int code)
{
    if (code <= 0 || code > 32)
        return code;
    switch (code % 4) {
    case 1: return 29;
    case 2: return code > 2 ? 30 : code;
    case 3: return code > 3 ? 31 : code;
    default: return 32;
    }
}

} // namespace

bool CZentrelDoc::SaveToPath(const wchar_t *path, bool replace)
{
    if (!WriteUnrecorded(path)) {
        // A refusal said why already; a write that failed says so here.
        if (GetLastSaveOutcome() == ESaveOutcome::NotWritten) {
            QString text = clientString(kNotWrittenText);
            text.replace(QLatin1String("%s"), QString::fromWCharArray(path));
            Report(text, saveStyle(zt::platform::MB_OK, zt::platform::MB_ICONERROR));
        }
        return false;
    }
    if (replace) {
        const QString name = QString::fromWCharArray(path);
        SetPathName(name);
        SetTitle(QFileInfo(name).fileName());
    }
    return true;
}

bool CZentrelDoc::WriteUnrecorded(const wchar_t *path)
{
    // What the writing notes in the chart (the file's type, the dates, the version written)
    // is no change of the user's: nothing of it is recorded, so that the undo and redo lists
    // stay as the user left them.
    CUndoLocker unrecorded(ProjectOf(dynamic_cast<XObj *>(GetProject())), 1);
    return OnSaveDocument(path);
}

bool CZentrelDoc::DoSave(const wchar_t *path, bool replace)
{
    // A save that fails or is refused leaves the chart as changed as it was (the writing of
    // the chart may have cleared the model's mark before the file failed).
    const bool modified = IsModified();
    const bool saved = SaveWithChoices(path, replace);
    if (!saved && modified && !IsModified())
        SetModifiedFlag(true);
    return saved;
}

bool CZentrelDoc::SaveWithChoices(const wchar_t *path, bool replace)
{
    XProject *project = GetProject();
    if (!project)
        return false;
    // What the save writes into the chart (its file's information, a layout it needs) is no
    // change of the user's: the step is kept out of the undo history, whose lists stay as they
    // were.
    CZTTransaction step(&m_model, QStringLiteral(" "));
    if (!path || !*path)
        return DoSaveAs(replace);

    XVersion *version = saveVersion(project);
    const QString name = QString::fromWCharArray(path);
    if (version && IsTemplateFileType(EFileType(version->GetFileType()))) {
        QString text = clientString(kTemplateReadOnlyText);
        text.replace(QLatin1String("%s"), name);
        if (Report(text, saveStyle(zt::platform::MB_YESNO, zt::platform::MB_ICONERROR)) !=
            zt::platform::IDYES)
            return false;
        return DoSaveAs(true);
    }
    int forced = 0;
    if (m_nLoadedChartVersion < kCurrentChartVersion) {
        if (Report(clientString(kEarlierVersionText),
                   saveStyle(zt::platform::MB_YESNO, zt::platform::MB_ICONQUESTION)) !=
            zt::platform::IDYES)
            return false;
        forced = IsTemplateFileType(GetFileType(path)) ? ftCurrentTemplate : ftCurrentChart;
    }
    m_nForcedFileType = EFileType(forced);
    const bool saved = SaveToPath(path, replace);
    m_nForcedFileType = EFileType(0);
    m_nSaveType = stProject;
    m_nSaveChoiceFlags = 0;
    if (saved && forced != 0)
        m_nLoadedChartVersion = kCurrentChartVersion;
    return saved;
}

bool CZentrelDoc::DoSaveAs(bool replace)
{
    CZTView *view = GetCurrentView();
    QString chosen;
    tagXOFN *record = nullptr;
    if (!ShowSaveChartDialog(replace, false, chosen, record, EFileType(m_nDefaultSaveType)) ||
        !record || chosen.isEmpty()) {
        m_nSaveChoiceFlags = 0;
        return false;
    }
    std::wstring path = chosen.toStdWString();
    int type = GetFileType(path.c_str(), int(record->fileType));
    const ESaveType saveType = ESaveType(record->saveType);
    if (IsTemplateFileType(EFileType(type))) {
        const bool modified = IsModified();
        const bool saved = SaveToPath(path.c_str(), replace && m_model.GetTemplateKind() != -1);
        m_nSaveChoiceFlags = 0;
        if (saved && m_model.GetTemplateKind() == -1)
            SetModifiedFlag(modified); // the chart itself is still unsaved
        return saved;
    }
    if (type >= kFirstPictureType && type < kLastPictureType) {
        const bool saved = SaveAsPicture(path.c_str(), view, false, EFileType(type));
        m_nSaveChoiceFlags = 0;
        if (!saved)
            Report(clientString(kPictureFailedText),
                   saveStyle(zt::platform::MB_OK, zt::platform::MB_ICONERROR));
        return saved;
    }
    if (type == kLastPictureType) {
        m_nSaveChoiceFlags = 0;
        return SaveAsHTML(path.c_str(), view, false);
    }
    if (!IsChartFileType(EFileType(type)) && !IsViewerFileType(EFileType(type)) &&
        !IsXmlFileType(EFileType(type))) {
        m_nSaveChoiceFlags = 0;
        return false;
    }
    m_nForcedFileType = EFileType(type);
    m_nSaveType = saveType;
    int remembered = currentCodeOf(type);
    bool earlierChart = IsChartFileType(EFileType(type)) && type < kCurrentChartVersion;
    bool goOn = true;
    if (IsXmlFileType(EFileType(type)) && type < 32) {
        QString text = clientString(kNotXmlSafeText);
        text.replace(QLatin1String("%s"), GetTitle());
        const int answer =
            Report(text, saveStyle(zt::platform::MB_YESNOCANCEL, zt::platform::MB_ICONQUESTION));
        if (answer == zt::platform::IDCANCEL) {
            goOn = false;
        } else if (answer == zt::platform::IDNO) {
            type = ftCurrentChart;
            remembered = ftCurrentChart;
            earlierChart = false;
            m_nForcedFileType = EFileType(0);
            if (chosen.endsWith(QLatin1String(".ztml"))) {
                chosen.chop(4);
                chosen += QLatin1String("ztx");
                path = chosen.toStdWString();
            }
        }
    }
    bool saved = false;
    // A part of the chart or an earlier version is a copy: the document keeps its file.
    const bool copy = saveType != stProject || earlierChart;
    if (goOn) {
        if (earlierChart)
            m_nSaveChoiceFlags |= 0x100;
        if (!IsChartFileType(EFileType(type)))
            m_nSaveChoiceFlags |= 0x1;
        // A save that turns computed fields into values cannot keep tracked changes.
        goOn = CTrackedChangesSave::BeforeSave(m_model, dynamic_cast<XChProject *>(GetProject()),
                                               m_nSaveChoiceFlags, view) !=
               CTrackedChangesSave::EOutcome::Refused;
    }
    if (goOn) {
        saved = SaveToPath(path.c_str(), replace && !copy);
        m_nSaveChoiceFlags = 0;
    }
    m_nForcedFileType = EFileType(0);
    m_nSaveType = stProject;
    m_nSaveChoiceFlags = 0;
    if (saved && replace && !copy)
        m_nLoadedChartVersion = remembered;
    return saved;
}

bool CZentrelDoc::OnFileSave()
{
    const QString path = GetPathName();
    if (path.isEmpty() || IsReadOnly())
        return DoSave(nullptr, true);
    return DoSave(path.toStdWString().c_str(), true);
}

bool CZentrelDoc::OnFileSaveAs()
{
    return DoSave(nullptr, true);
}

bool CZentrelDoc::SaveModified()
{
    if (!IsModified())
        return true;
    QString name = GetPathName().isEmpty() ? QString() : QFileInfo(GetPathName()).fileName();
    if (name.isEmpty())
        name = GetTitle();
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    const int answer = Report(clientString(kSaveChangesToText).arg(name),
                              saveStyle(zt::platform::MB_YESNOCANCEL, zt::platform::MB_ICONNONE));
    if (answer == zt::platform::IDCANCEL)
        return false;
    if (answer == zt::platform::IDYES)
        return OnFileSave();
    return true;
}

bool CZentrelDoc::SaveTemporaryCopy(const QString &path)
{
    XProject *project = GetProject();
    if (!project)
        return false;
    // A copy of the whole project through the export choice: the document keeps its file,
    // path, title, undo history and modified mark.
    const bool modified = IsModified();
    const bool saved = CSaveExportChoice::WriteCopy(dynamic_cast<XObj *>(project), 0, path,
                                                    ftCurrentChart) == 0;
    SetModifiedFlag(modified);
    return saved;
}

} // namespace kvx
