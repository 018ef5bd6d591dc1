#pragma once
// The folders every program finds its data in: the program folder, the per-user application
// data of a program version, the user's chart folder ("My Charts/V11/" under the documents
// folder) with its templates, symbols and reports, and the pictures folder. They follow the
// user's XDG folders (QStandardPaths) and hold no state. Folder texts built here end in one
// "/" unless a function says otherwise; the folder names come from the library's texts, so
// they follow the user interface's language. The places a file dialog offers are addresses:
// the documents folder's, and none for network places, which have no counterpart here.

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace kvx {

/// Text ids of the folder names.
inline constexpr unsigned kMyChartsFolderTextId = 12216;
inline constexpr unsigned kTemplatesFolderTextId = 12217;
inline constexpr unsigned kSymbolsFolderTextId = 12466;
inline constexpr unsigned kReportsFolderTextId = 61259;

/// The version whose folders the programs use.
inline constexpr int kCurrentAppDataVersion = 11;

/// The program folder without a trailing "/". Copies at most bufferSize - 1 characters into
/// `buffer`, terminates it and answers the count copied; with a null buffer answers the full
/// length; 0 when no folder is known.
int CommonGetAppPath(char16_t *buffer, int bufferSize);

/// The application-data folder of a program version ("Veltrane Zentrel V11" for 11 and
/// above, "Zentrel" to "Zentrel9" for 4 to 9, "Veltrane Zentrel 2012" for 10, "ZentrelV11"
/// below 4) under the user's data folder, which is made when missing. With `create`, a
/// missing version folder is made (one level) and the answer is false when it cannot be;
/// without, the path answers true whether the folder exists or not. False, `folder` empty,
/// when the user has no data folder.
bool GetApplicationDataPath(QString &folder, int version, bool create);

/// The documents folder, "My Charts", "V11"; only the documents folder is made when missing.
QString GetMyChartsPath();

/// The same path with every missing level made; true when it is a folder.
bool GetMyChartsFolder(QString &folder);

/// The chart folder's "Templates/". With `create`, a missing one is made and the answer is
/// whether that worked; without, whether it exists. False with `folder` empty when the
/// chart folder itself cannot be had.
bool GetMyTemplatesFolder(QString &folder, bool create);

/// `GetMyChartsPath` followed by "Symbols" or "Reports", with no trailing "/"; not made.
QString GetSymbolLibraryFolder();
QString GetReportsFolder();
/// The path GetReportsFolder gives, found without making any folder (the documents folder
/// included); empty when the user has no documents folder.
QString ReportsFolderPath();
/// The path GetMyTemplatesFolder gives, found without making any folder; empty when the user
/// has no documents folder.
QString MyTemplatesFolderPath();

/// The user's pictures folder (the program folder when the user has none), without a
/// trailing "/"; false when it cannot be had.
bool GetMyPicturesFolder(QString &folder);

/// The file dialogs' places: the documents folder's address; network places answer an
/// empty address.
QUrl CommonGetMyDocumentsIDLList();
QUrl CommonGetMyNetworkPlacesIDLList();

/// `base` without its trailing separators, "/", `name` without separators around it, "/".
QString appendFolderLevel(const QString &base, const QString &name);

} // namespace kvx
