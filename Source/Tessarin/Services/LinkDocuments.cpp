#include "Tessarin/Services/LinkDocuments.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>

namespace kvx {
namespace {

// Documents a desktop opens in a viewer or an editor, never by running them.
constexpr std::array<const char *, 39> kLinkDocumentTypes = {
    "text/plain",
    "application/xml",
    "text/xml",
    "text/csv",
    "text/rtf",
    "application/rtf",
    "text/html",
    "application/xhtml+xml",
    "application/pdf",
    "application/msword",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    "application/vnd.ms-excel",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.ms-powerpoint",
    "application/vnd.openxmlformats-officedocument.presentationml.presentation",
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.spreadsheet",
    "application/vnd.oasis.opendocument.presentation",
    "application/vnd.oasis.opendocument.graphics",
    "application/vnd.visio",
    "application/vnd.ms-visio.drawing.main+xml",
    "image/png",
    "image/jpeg",
    "image/gif",
    "image/bmp",
    "image/tiff",
    "image/webp",
    "image/svg+xml",
    "image/x-icon",
    "image/vnd.microsoft.icon",
    "image/x-portable-pixmap",
    "image/x-portable-graymap",
    "image/x-portable-bitmap",
    "image/x-emf",
    "image/emf",
    "image/x-wmf",
    "image/wmf",
    "application/x-emf",
    "application/x-wmf",
};

// The system's own chart and viewer files have no registered type: they are taken by their
// name when their content is one of these (a compound file, an HTML page or plain bytes).
constexpr std::array<const char *, 3> kLinkOwnSuffixes = {"qy", "qyv", "ztml"};
constexpr std::array<const char *, 6> kLinkOwnContentTypes = {
    "application/x-ole-storage", "application/octet-stream", "text/plain",
    "text/html",                 "application/xml",          "application/zip",
};

// What runs rather than shows: programs, libraries, scripts (every script type descends from
// application/x-executable), desktop entries and shortcuts, installable packages. A file whose
// content is one of these, or descends from one, never opens, whatever its name says.
constexpr std::array<const char *, 17> kLinkProgramTypes = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-pie-executable",
    "application/x-object",
    "application/x-core",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-desktop",
    "application/x-mswinurl",
    "application/x-ms-shortcut",
    "application/x-php",
    "application/x-java",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.flatpak.ref",
};

// What the content of a document may be when its name's type says more: the containers office
// documents are made of, and plain text and XML (a table, a drawing).
constexpr std::array<const char *, 5> kLinkContainerTypes = {
    "application/zip", "application/x-ole-storage", "text/plain", "application/xml", "text/xml",
};

template <std::size_t N>
bool linkDocListHolds(const std::array<const char *, N> &list, const QString &name)
{
    return std::any_of(list.begin(), list.end(),
                       [&name](const char *entry) { return name == QLatin1String(entry); });
}

bool linkDocTypeAllowed(const QMimeType &type)
{
    if (isAllowedLinkDocumentType(type.name()))
        return true;
    const QStringList aliases = type.aliases();
    return std::any_of(aliases.begin(), aliases.end(), isAllowedLinkDocumentType);
}

bool linkDocIsProgram(const QMimeType &type)
{
    return std::any_of(kLinkProgramTypes.begin(), kLinkProgramTypes.end(),
                       [&type](const char *program) {
                           return type.inherits(QLatin1String(program));
                       });
}

bool linkDocIsOwnFile(const QFileInfo &file, const QMimeType &content)
{
    if (!linkDocListHolds(kLinkOwnSuffixes, file.suffix().toLower()))
        return false;
    return linkDocListHolds(kLinkOwnContentTypes, content.name());
}

// A document by its content: the content's type is a document, or a container that the
// document its name says is made of (a word-processor file is a zip, a table is plain text);
// and the name's type, which the desktop chooses the program by, is a document too.
bool linkDocIsDocument(const QFileInfo &file, const QMimeType &content,
                       const QMimeDatabase &database)
{
    QMimeType named = database.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    // A name of no known type: the desktop goes by the content.
    if (named.isDefault())
        named = content;
    if (linkDocIsProgram(named) || !linkDocTypeAllowed(named))
        return false;
    // An empty file has nothing in it to run.
    if (linkDocTypeAllowed(content) || content.name() == QLatin1String("application/x-zerosize"))
        return true;
    return linkDocListHolds(kLinkContainerTypes, content.name()) &&
           named.inherits(content.name());
}

// "scheme:" at the start, two letters or more (a one-letter "scheme" is a drive letter).
bool linkDocHasScheme(const QString &link)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(link).hasMatch();
}

std::optional<QString> linkDocPath(const QString &link, const QString &defaultDir)
{
    if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(link);
        if (!url.isValid() || !url.isLocalFile())
            return std::nullopt;
        // A file address naming a host is not a file of this machine.
        if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
            return std::nullopt;
        return url.toLocalFile();
    }
    if (linkDocHasScheme(link))
        return std::nullopt;
    QString path = link;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = QDir(defaultDir.isEmpty() ? QDir::currentPath() : defaultDir).filePath(path);
    return path;
}

} // namespace

bool isAllowedLinkDocumentType(const QString &mimeName)
{
    return linkDocListHolds(kLinkDocumentTypes, mimeName);
}

std::optional<QUrl> openableLinkDocument(const QString &link, const QString &defaultDir)
{
    const std::optional<QString> path = linkDocPath(link, defaultDir);
    if (!path || path->isEmpty())
        return std::nullopt;
    // The file itself, not a link to it: what the desktop would open.
    const QString target = QFileInfo(*path).canonicalFilePath();
    if (target.isEmpty())
        return std::nullopt;
    const QFileInfo file(target);
    if (!file.isFile())
        return std::nullopt;
    const QFileDevice::Permissions executable =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
        QFileDevice::ExeOther;
    if ((file.permissions() & executable) != 0)
        return std::nullopt;
    // The content decides: a program stays a program under any name.
    const QMimeDatabase database;
    const QMimeType content = database.mimeTypeForFile(target, QMimeDatabase::MatchContent);
    if (linkDocIsProgram(content))
        return std::nullopt;
    if (!linkDocIsDocument(file, content, database) && !linkDocIsOwnFile(file, content))
        return std::nullopt;
    return QUrl::fromLocalFile(target);
}

} // namespace kvx
