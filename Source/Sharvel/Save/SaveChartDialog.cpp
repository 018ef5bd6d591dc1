// The Save As dialog of a chart document: the format, what to save and the save settings.

#include "Sharvel/Document/ZentrelDocBase.h"

#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Module/SharvelModule.h"
#include "Sharvel/Save/DocSaveTypeMgr.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QMainWindow>

#include <algorithm>
#include <array>
#include <string>

namespace kvx {

namespace {

constexpr std::uint32_t kSaveAsTitle = 61441;
constexpr std::uint32_t kSaveCopyAsTitle = 61444;
constexpr int kSaveChartBuffer = 260;

const zt::platform::StringTableRegistration saveChartDialogTexts(
    kSharvelModuleName, {{kSaveAsTitle, "Save As"}, {kSaveCopyAsTitle, "Save Copy As"}});

/// The module's one record, with what its pointers name, reused by every call.
struct SSaveChartRecord
{
    tagXOFN record;
    std::array<char16_t, kSaveChartBuffer> file{};
    std::u16string title;
    std::u16string filter;
    std::u16string defExt;
};

SSaveChartRecord &saveChartRecord()
{
    static SSaveChartRecord record;
    return record;
}

bool saveChartHasDataSource(XProject *project)
{
    CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    auto *own = data ? dynamic_cast<CProject *>(data) : dynamic_cast<CProject *>(project);
    if (!own)
        return false;
    CProjectFileInfo info;
    own->FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    return info.savedValue != -1;
}

/// The name without its extension: the last dot after the last separator and what follows.
QString saveChartWithoutExtension(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.left(dot) : path;
}

} // namespace

bool CZentrelDocBase::ShowSaveChartDialog(bool replace, bool selectionAllowed, QString &fileName,
                                          tagXOFN *&record, EFileType type)
{
    QString defExt = QStringLiteral("ztx");
    fileName = GetPathName();
    if (replace && fileName.isEmpty()) {
        fileName = GetTitle();
        const qsizetype cut = fileName.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
        if (cut >= 0)
            fileName.truncate(cut);
    } else {
        fileName = saveChartWithoutExtension(fileName);
    }
    const QString title = sharvelString(replace ? kSaveAsTitle : kSaveCopyAsTitle);
    QString filter;
    for (int i = 0; i < kFilterEntries; ++i)
        filter += GetFilterEntry(i);

    XProject *project = GetXProject();
    TSaveTypeMgr manager(selectionAllowed, saveChartHasDataSource(project));
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    const int helpId = GetHostKind(app) == 3 ? 353 : 181;

    int initial = 0;
    switch (int(type)) {
    case 17: initial = 4; break;
    case 18: initial = 5; break;
    case 21: initial = 2; break;
    case 22: initial = 3; break;
    case 26:
    case 30: initial = 1; break;
    case 32: initial = 6; break;
    case 260: initial = 8; break;
    default: initial = 0; break;
    }
    switch (int(type)) {
    case 18:
    case 22:
    case 26:
    case 30: defExt = QStringLiteral("ztxt"); break;
    case 32: defExt = QStringLiteral("ztml"); break;
    case 260: defExt = QStringLiteral("jpeg"); break;
    default: break;
    }

    SSaveChartRecord &kept = saveChartRecord();
    kept = SSaveChartRecord();
    kept.title = title.toStdU16String();
    kept.filter = filter.toStdU16String();
    kept.defExt = defExt.toStdU16String();
    const QString proposed = fileName.left(kSaveChartBuffer - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(proposed.utf16()), proposed.size(),
                kept.file.data());
    tagXOFN &ofn = kept.record;
    auto *shell = dynamic_cast<CZentrelBaseApp *>(app);
    ofn.hwndOwner = shell ? shell->GetMainWnd() : nullptr;
    ofn.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.extraFlags = 129;
    ofn.title = kept.title.c_str();
    ofn.filter = kept.filter.c_str();
    ofn.file = kept.file.data();
    ofn.maxFile = kSaveChartBuffer;
    ofn.defExt = kept.defExt.c_str();
    ofn.filterIndex = initial + 1;
    ofn.helpId = helpId;
    ofn.saveOption = &manager;

    const bool ok = CommonGetSaveFileName(ofn) != 0;
    if (ok) {
        int flags = manager.Flags();
        if (manager.HasDataSource()) {
            const int chosen = int(GetFileType(int(ofn.fileType)));
            if (chosen == 4 || (!manager.SettingsUsed() && chosen < 29))
                flags |= 0x1;
        }
        m_nSaveChoiceFlags = flags;
    }
    fileName = QString::fromUtf16(kept.file.data());
    ofn.saveOption = nullptr; // the manager ends with this call
    record = &ofn;
    return ok;
}

} // namespace kvx
