#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/LinkNavigation.h"
#include "Panovex/Parsing/QueryText.h"
#include "Platform/KeptFile/KeptFile.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Sharvel/Document/ZentrelDocBase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kvx {
namespace {

const QLatin1String kChartLinkPrefix("Zentrel:");

/// The link's target as a path: "\" separates folders as "/" does; a relative target (a bare
/// name among them) lies in the folder of `documentPath` when the document has a file.
QString docLinkTargetPath(QString target, const QString &documentPath)
{
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(target) || documentPath.isEmpty())
        return target;
    return QFileInfo(documentPath).absoluteDir().filePath(target);
}

/// Whether `target` names the file `documentPath` names: both canonical paths, compared
/// exactly (a file that does not exist names no document).
bool docLinkNamesDocument(const QString &target, const QString &documentPath)
{
    if (documentPath.isEmpty())
        return false;
    const QString canonical = zt::platform::KeptFile::canonicalPath(target);
    return !canonical.isEmpty() && canonical == zt::platform::KeptFile::canonicalPath(documentPath);
}

/// Navigates the link's query in `document`: a link without "?" only opens the chart.
bool docLinkNavigate(CZentrelDocBase &document, bool hasQuery, QString query,
                     nmNavigate::INavigatePosition *navigator)
{
    if (!hasQuery)
        return true;
    if (query.isEmpty())
        return false;
    nmPars::tagParserSettings settings;
    settings.nameSeparator = QStringLiteral("=");
    settings.pairSeparator = QStringLiteral("&");
    return nmNavigate::TranslateQuery(query, settings, document.GetXProject(), navigator);
}

} // namespace

bool CZentrelDocBase::OpenLinkToObject(const QString &link,
                                       nmNavigate::INavigatePosition *navigator)
{
    if (!navigator)
        return false;
    const QString trimmed = link.trimmed();
    if (!trimmed.startsWith(kChartLinkPrefix, Qt::CaseInsensitive))
        return false;
    const qsizetype mark = trimmed.indexOf(QLatin1Char('?'));
    const bool hasQuery = mark >= 0;
    const QString query = hasQuery ? trimmed.mid(mark + 1) : QString();
    const qsizetype targetStart = kChartLinkPrefix.size();
    const QString target =
        trimmed.mid(targetStart, hasQuery ? mark - targetStart : trimmed.size() - targetStart);
    if (target.isEmpty())
        return docLinkNavigate(*this, hasQuery, query, navigator);

    const QString path = docLinkTargetPath(target, GetPathName());
    if (docLinkNamesDocument(path, GetPathName()))
        return docLinkNavigate(*this, hasQuery, query, navigator);

    // Another file: it is opened once, and the query is navigated in the document it opened,
    // whatever form of its path that document keeps (the link is not asked again, so a file
    // is never opened twice for one link).
    auto *app = dynamic_cast<CZTWinApp *>(CChartAppImpl::CurrentApp());
    IShellDocument *opened = app ? app->OpenDocumentFile(path) : nullptr;
    auto *document = dynamic_cast<CZentrelDocBase *>(opened);
    if (!document)
        return false;
    navigator->NavigateNothing();
    return docLinkNavigate(*document, hasQuery, query, navigator);
}

} // namespace kvx
