#include "ZentrelClient/Frame/ViewsFolder.h"

#include "ZentrelClient/Frame/Ribbon/LoadedTemplateList.h"
#include "ZentrelClient/Texts/ViewsPanelTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace kvx {

ViewsTemplateFileList CViewsFolder::Scan(const QString &folder)
{
    ViewsTemplateFileList found;
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return found;
    QStringList names;
    for (const QFileInfo &file :
         dir.entryInfoList({QStringLiteral("*") + Extension()}, QDir::Files | QDir::Readable))
        if (IsViewFile(file.absoluteFilePath()))
            names << file.completeBaseName();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    int order = ViewsTemplateFile::kFirstScannedOrder;
    for (const QString &name : names)
        found.push_back(std::make_unique<ViewsTemplateFile>(PathOf(folder, name), name, order++));
    return found;
}

QString CViewsFolder::NewViewName(const ViewsTemplateFileList &listed, const QString &folder)
{
    const auto taken = [&](const QString &name) {
        return std::any_of(listed.begin(), listed.end(),
                           [&](const auto &entry) {
                               return entry->GetName().compare(name, Qt::CaseInsensitive) == 0;
                           }) ||
               (!folder.isEmpty() && QFileInfo::exists(PathOf(folder, name)));
    };
    QString name = viewsPanelString(nmViewsPanelText::kNewViewName);
    for (int number = 1; taken(name); ++number)
        name = viewsPanelString(nmViewsPanelText::kNewViewNameNumbered).arg(number);
    return name;
}

QString CViewsFolder::MakeCopyName(const QString &path)
{
    const QFileInfo file(path);
    const QString title = file.completeBaseName();
    const QString extension = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QDir dir = file.absoluteDir();
    // A name is free when no file of it exists (a folder of that name does not count).
    const auto free = [&](const QString &name) {
        const QFileInfo at(dir.filePath(name + extension));
        return !at.exists() || at.isDir();
    };
    // The title is taken literally: a percent sign or a "%1" in it is no placeholder.
    QString copy = viewsPanelString(nmViewsPanelText::kCopyOf);
    copy.replace(QLatin1String("%1"), title);
    for (int number = 2; !free(copy); ++number) {
        copy = viewsPanelString(nmViewsPanelText::kCopyNumberedOf);
        copy.replace(QLatin1String("%1"), QString::number(number));
        copy.replace(QLatin1String("%2"), title);
    }
    return dir.filePath(copy + extension);
}

bool CViewsFolder::IsViewFile(const QString &path)
{
    // A chart template, or a chart saved into the view folder (a view template).
    using nmUtils::Load::CLoadedTemplateList;
    return CLoadedTemplateList::IsTemplateOfType(path, 0) ||
           CLoadedTemplateList::IsTemplateOfType(path, 3);
}

bool CViewsFolder::IsValidName(const QString &name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>");
    return !name.trimmed().isEmpty() &&
           std::none_of(name.begin(), name.end(),
                        [](QChar c) { return forbidden.contains(c) || c.unicode() < 32; });
}

QString CViewsFolder::PathOf(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + Extension());
}

} // namespace kvx
