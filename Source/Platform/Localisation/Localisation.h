#pragma once
// Stands for the outside localisation library's "GetCurrentLangCode": the language
// code of the user interface comes from the localisation file "Tonquil.ini" in the
// shared data folder, key "DefLang" of section "Program".

#include <QtCore/QString>

namespace zt::platform {

/// The language code the user interface runs in ("de", "en", ...); empty when the
/// localisation file or its key is missing. Read anew on every call.
QString currentLangCode();

/// The localisation file in force: the one set by setLocalisationFilePath, else
/// "Tonquil.ini" in the shared data folder.
QString localisationFilePath();

/// Points the process at another localisation file (a relocated installation, or a
/// test's own folder); an empty path restores the installed one.
void setLocalisationFilePath(const QString &path);

} // namespace zt::platform
