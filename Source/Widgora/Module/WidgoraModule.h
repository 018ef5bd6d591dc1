#pragma once
// The entry of the common-controls library and the source of its texts. When the library
// loads, its entry reads the language the localisation layer names (the localisation file's
// "Program" / "DefLang", through CChartAppImpl::GetLocalizationSubdirectoryName) and loads
// the library's translation for it from the translations folder by absolute path
// (Widgora_<lang>.qm); when it unloads, it removes that translation again. Without a
// translation the library answers with its built-in English texts (WidgoraTexts.h). Nothing
// is read from the current folder.

#include <QtCore/QString>

namespace kvx {

/// The name the library's texts are kept under.
inline constexpr const char *kWidgoraModuleName = "Widgora";

/// The text source in use: the absolute path of the loaded translation, or the library's name
/// when it answers with its built-in English texts. The pickers and the dialogs of the library
/// read their texts through it.
QString getWidgoraResHinstance();

/// The library's entry: what happens when the library loads and unloads. Each step happens
/// once: a second attach loads nothing, a detach without an attach removes nothing.
class CWidgoraModule
{
public:
    /// Loads the translation of the current language from `folder` (an absolute path; the
    /// installed translations folder when empty). True when the library answers in that
    /// language or in English because none is installed.
    static bool ProcessAttach(const QString &folder = {});
    /// Removes the translation that the attach loaded.
    static void ProcessDetach();
    /// Whether the library is attached.
    static bool IsAttached();
};

} // namespace kvx
