#include "Tessarin/AutoText/HFFileTargets.h"

#include "Corvalin/Model/Author.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/AutoText/HFModel.h"

#include <algorithm>

namespace kvx {

namespace hf_file_targets {

/// The hour and minutes of the user's time picture in strftime notation, with " %p" for a
/// 12-hour clock.
QString TimePattern()
{
    using namespace zt::platform;
    const QString picture = localeInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT);
    QString separator;
    if (!getLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIME, separator) || separator.size() != 1)
        separator = QStringLiteral(":");
    QString pattern;
    if (picture.contains(QLatin1String("hh")))
        pattern = QStringLiteral("%I");
    else if (picture.contains(u'h'))
        pattern = QStringLiteral("%#I");
    else if (picture.contains(QLatin1String("HH")))
        pattern = QStringLiteral("%H");
    else if (picture.contains(u'H'))
        pattern = QStringLiteral("%#H");
    else
        pattern = QStringLiteral("%H");
    pattern += separator;
    pattern += picture.contains(QLatin1String("mm")) ? QStringLiteral("%M") : QStringLiteral("%#M");
    if (picture.contains(QLatin1String("tt")))
        pattern += QStringLiteral(" %p");
    return pattern;
}

/// The path of the chart file; empty without a project or file.
QString FilePath(XChSubChart *subChart, XVersion **version)
{
    XChProject *project = hf_model::ProjectOf(subChart);
    *version = project ? project->GetVersion() : nullptr;
    QString path;
    if (*version)
        (*version)->GetVersionText1(path);
    return path;
}

/// The last author entry's name or e-mail address; false when there is none.
bool LastAuthor(XChSubChart *subChart, bool email, QString &out)
{
    XChProject *project = hf_model::ProjectOf(subChart);
    XVersion *version = project ? project->GetVersion() : nullptr;
    if (!version)
        return false;
    XPtr<XIterator> walk;
    version->GetAuthors(&walk);
    XPtr<XObj> item;
    XAuthor *last = nullptr;
    XPtr<XObj> kept;
    while (walk && walk->Next(item)) {
        if (auto *author = dynamic_cast<XAuthor *>(item.Get())) {
            last = author;
            kept = item;
        }
    }
    if (!last)
        return false;
    const char16_t *text = email ? last->GetEmail() : last->GetName();
    out = text ? QString::fromUtf16(text) : QString();
    return true;
}

/// The end of the folder part of a path: after its last separator (either kind, since chart
/// files carry the paths they were saved under); 0 without one.
qsizetype FolderEnd(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

} // namespace hf_file_targets

namespace hft = hf_file_targets;

CHFTimeTarget::CHFTimeTarget()
    : CHFTarget(attTime, u"Current Time")
{}

void CHFTimeTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    if (!subChart)
        return;
    hf_model::LocaleOf(subChart).FormatDate(out, zt::platform::oleDateNow(),
                                            u'\n' + hft::TimePattern(), false);
}

CHFPathTarget::CHFPathTarget()
    : CHFTarget(attPath, u"Path")
{}

void CHFPathTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    XVersion *version = nullptr;
    const QString path = hft::FilePath(subChart, &version);
    out = path.left(hft::FolderEnd(path));
}

CHFFileTarget::CHFFileTarget()
    : CHFTarget(attFile, u"File")
{}

void CHFFileTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    out.clear();
    XVersion *version = nullptr;
    const QString path = hft::FilePath(subChart, &version);
    if (!path.isEmpty())
        out = path.mid(hft::FolderEnd(path));
    else if (version)
        version->GetVersionText2(out);
}

CHFAuthorTarget::CHFAuthorTarget()
    : CHFTarget(attAuthor, u"Author")
{}

void CHFAuthorTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    hft::LastAuthor(subChart, false, out);
}

CHFEMailTarget::CHFEMailTarget()
    : CHFTarget(attEMail, u"E-Mail")
{}

void CHFEMailTarget::GetTagValue(QString &out, unsigned short, XChSubChart *subChart) const
{
    hft::LastAuthor(subChart, true, out);
}

} // namespace kvx
