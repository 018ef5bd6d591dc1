// The file types of the document base: the extension table, the save dialog's filter entries
// and the class tests.

#include "Sharvel/Document/ZentrelDocBase.h"

#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"

#include <QtCore/QString>

#include <algorithm>

namespace kvx {
namespace {

struct SFilterEntry
{
    std::uint32_t textId;
    int type;
};

// In the order of the chart save dialog's filter.
constexpr SFilterEntry kDocFilterEntries[CZentrelDocBase::kFilterEntries] = {
    {6754, 29}, {6755, 30}, {6729, 25}, {6730, 26}, {6739, 21},
    {6740, 22}, {6724, 4},  {6720, 267}, {6716, 260}, {6719, 263},
    {6722, 262}, {6723, 264}, {6717, 261}, {6718, 265}, {6721, 266},
};

const zt::platform::StringTableRegistration docFileTypeTexts(
    kSharvelModuleName,
    {{6754, "Veltrane Zentrel File (*.ztx)|*.ztx|"},
     {6755, "Veltrane Zentrel Template (*.ztxt)|*.ztxt|"},
     {6729, "Veltrane Zentrel 2012 File (*.ztx)|*.ztx|"},
     {6730, "Veltrane Zentrel 2012 Template File (*.ztxt)|*.ztxt|"},
     {6739, "Zentrel 9 File (*.ztx)|*.ztx|"},
     {6740, "Zentrel 9 Template File (*.ztxt)|*.ztxt|"},
     {6724, "Zentrel XML (*.ztml)|*.ztml|"},
     {6720, "HTML Document (*.html)|*.html|"},
     {6716, "JPEG File (*.jpg)|*.jpg|"},
     {6719, "TIFF File (*.tiff)|*.tiff|"},
     {6722, "GIF File (*.gif)|*.gif|"},
     {6723, "PNG File (*.png)|*.png|"},
     {6717, "Windows Bitmap (*.bmp)|*.bmp|"},
     {6718, "Windows Metafile (*.wmf)|*.wmf|"},
     {6721, "Windows Enhanced Metafile (*.emf)|*.emf|"}});

struct SExtensionEntry
{
    const char *extension;
    int type;
};

// Compared in this order, without regard to case.
constexpr SExtensionEntry kDocExtensions[] = {
    {".ztxt", 30}, {".ztx", 29},  {".qyv", 31},  {".ztml", 4},  {".zts", 2},
    {".qy", 3},    {".jpg", 260}, {".jpeg", 260}, {".gif", 262}, {".tiff", 263},
    {".png", 264}, {".bmp", 261}, {".wmf", 265}, {".emf", 266}, {".html", 267},
    {".htm", 267},
};

/// The extension as the run-time library's path splitting gives it: from the last dot of the
/// file name (after the last folder separator) to the end; empty without a dot.
QString docExtensionOf(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return {};
    return path.mid(dot);
}

bool docHasClass(EFileType type, int remainder)
{
    return type >= 1 && type % 4 == remainder;
}

} // namespace

EFileType CZentrelDocBase::GetFileType(const wchar_t *path)
{
    if (!path)
        return EFileType(0);
    const QString extension = docExtensionOf(QString::fromWCharArray(path));
    if (extension.isEmpty())
        return EFileType(0);
    for (const SExtensionEntry &entry : kDocExtensions)
        if (extension.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return EFileType(entry.type);
    return EFileType(0);
}

EFileType CZentrelDocBase::GetFileType(int index)
{
    if (index < 0 || index >= kFilterEntries)
        return EFileType(0);
    return EFileType(kDocFilterEntries[index].type);
}

EFileType CZentrelDocBase::GetFileType(const wchar_t *path, int index) const
{
    if (const EFileType chosen = GetFileType(index); chosen != 0)
        return chosen;
    if (m_nForcedFileType != 0)
        return m_nForcedFileType;
    return GetFileType(path);
}

QString CZentrelDocBase::GetFilterEntry(int index)
{
    if (index < 0 || index >= kFilterEntries)
        return {};
    return sharvelString(kDocFilterEntries[index].textId);
}

bool CZentrelDocBase::IsDirectOpenFileType(EFileType type)
{
    return IsChartFileType(type) || IsViewerFileType(type) || IsTemplateFileType(type) ||
           IsXmlFileType(type);
}

bool CZentrelDocBase::IsChartFileType(EFileType type)
{
    return docHasClass(type, 1);
}

bool CZentrelDocBase::IsTemplateFileType(EFileType type)
{
    return docHasClass(type, 2);
}

bool CZentrelDocBase::IsViewerFileType(EFileType type)
{
    return docHasClass(type, 3);
}

bool CZentrelDocBase::IsXmlFileType(EFileType type)
{
    return docHasClass(type, 0);
}

} // namespace kvx
