#pragma once
// The texts that register the program's document types with the desktop: a desktop entry
// (the program, how it opens a file, the MIME types it opens), a shared-mime-info package
// (one MIME type per document type, found by its extension), and the defaults of the user's
// mimeapps.list with the program made or no longer made the default for its types. Pure
// functions of their inputs, so that the program's registration and the build's copy for the
// system-wide install are the same bytes.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace kvx::nmDesktop {

/// One document type as the desktop knows it.
struct ShellFileType
{
    QString typeId;    ///< the document's file type id ("Zentrel.Chart")
    QString typeName;  ///< its name ("Zentrel Chart"); the id when empty
    QString extension; ///< its extension with the dot (".ztx")
    QString subClassOf; ///< the MIME type it is a kind of ("application/xml"), or empty
};

/// The desktop entry's and the MIME package's file names.
inline constexpr const char *kDesktopFileName = "zentrel.desktop";
inline constexpr const char *kMimePackageName = "zentrel.xml";
/// The command a registered type opens with: the new process hands the file to a running
/// instance when there is one.
inline constexpr const char *kOpenCommand = "zentrel -or %f";

/// The chart, template, viewer and XML chart document types of the program: the one set of
/// MIME types that the build's system-wide files and a user's registration both name.
std::vector<ShellFileType> standardShellFileTypes();
/// The MIME type of a document type: "application/x-" and its id in lower case, each run of
/// characters other than letters and digits made one "-".
QString mimeTypeOf(const ShellFileType &type);
/// The desktop entry. With `compat` it also names the program's icon.
QByteArray desktopEntryText(const std::vector<ShellFileType> &types, bool compat);
/// The MIME package. With `compat` each type also names a generic document icon.
QByteArray mimePackageText(const std::vector<ShellFileType> &types, bool compat);
/// `list` (a mimeapps.list) with `desktopId` the default of each of `mimeTypes` (another
/// program's default taken over) and among their added associations; the other lines kept.
QByteArray withDefaults(const QByteArray &list, const QString &desktopId,
                        const std::vector<QString> &mimeTypes);
/// `list` without `desktopId` anywhere among the defaults and added associations; a key left
/// without programs goes, the other lines stay.
QByteArray withoutDefaults(const QByteArray &list, const QString &desktopId);

} // namespace kvx::nmDesktop
