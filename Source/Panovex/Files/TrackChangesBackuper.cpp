#include "Panovex/Files/TrackChangesBackuper.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx {

namespace {

constexpr int kBackupPathLength = 260;

const zt::platform::StringTableRegistration trackChangesBackuperTexts(
    "Panovex", {{CTrackChangesBackuper::kSaveAsTitleTextId, "Save As"},
                {CTrackChangesBackuper::kChartFilterTextId,
                 "Veltrane Zentrel File (*.ztx)|*.ztx|"}});

/// The leading decimal number of `text` as a C library reads it (0 without digits).
long long trackChangesBackuperLeadingNumber(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = value * 10 + (text[at].unicode() - u'0');
    return negative ? -value : value;
}

} // namespace

CTrackChangesBackuper::CTrackChangesBackuper(XChProject *project)
    : CTCFileNameBuilder(project)
{}

CTrackChangesBackuper::~CTrackChangesBackuper() = default;

double CTrackChangesBackuper::CurrentDate() const
{
    return zt::platform::oleDateNow();
}

QString CTrackChangesBackuper::GetDateStamp() const
{
    return FormatLocaleDate(CurrentDate(), QStringLiteral("%Y%m%d"));
}

bool CTrackChangesBackuper::BuildFileName(QString &path, QString *)
{
    QString folder;
    QString name;
    if (!GetDirectory(folder)) {
        if (!GetProjectName(name))
            return false;
        QString proposed = name + u'_' + GetDateStamp() + QStringLiteral(".ztx");
        if (!GetCustomDirectory(proposed))
            return false;
        path = proposed;
        return true;
    }
    if (!GetProjectName(name))
        return false;
    const QString base = name + u'_' + GetDateStamp();
    const QString stem = folder + u'/' + base;
    const bool taken = QFileInfo::exists(stem + QStringLiteral(".ztx"));
    long long largest = 0;
    const QDir dir(folder);
    const QFileInfoList numbered =
        dir.entryInfoList({base + QStringLiteral("_*.ztx")},
                          QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QFileInfo &entry : numbered) {
        if (entry.isDir())
            continue;
        const QString withoutExtension = entry.fileName().chopped(4);
        const QString counter = withoutExtension.mid(withoutExtension.lastIndexOf(u'_') + 1);
        if (counter.size() < 8)
            largest = std::max(largest, trackChangesBackuperLeadingNumber(counter));
    }
    path = taken ? stem + u'_' + QString::number(largest + 1) + QStringLiteral(".ztx")
                 : stem + QStringLiteral(".ztx");
    return true;
}

bool CTrackChangesBackuper::GetCustomDirectory(QString &path)
{
    std::vector<char16_t> buffer(kBackupPathLength, u'\0');
    const QString proposed = path.left(kBackupPathLength - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(proposed.utf16()), proposed.size(),
                buffer.data());
    const std::u16string title = panovexString(kSaveAsTitleTextId).toStdU16String();
    const std::u16string filter = panovexString(kChartFilterTextId).toStdU16String();
    tagXOFN ofn;
    ofn.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.file = buffer.data();
    ofn.maxFile = kBackupPathLength;
    ofn.defExt = u".ztx";
    ofn.helpId = 0;
    if (CommonGetSaveFileName(ofn) == 0)
        return false;
    path = QString::fromUtf16(buffer.data());
    return true;
}

bool CTrackChangesBackuper::Backup()
{
    QString path;
    if (!BuildFileName(path, nullptr) || !m_project)
        return false;
    return XSaveProjectFile(static_cast<XSaveChoice *>(m_project), path.toStdWString().c_str(), 0,
                            false)
        == 0;
}

} // namespace kvx
