#pragma once
// The library's entry and its texts. When the library loads, its entry reads the language the
// localisation layer names (the localisation file's "Program" / "DefLang", through
// CChartAppImpl::GetLocalizationSubdirectoryName) and loads the library's translation for it
// from the translations folder by absolute path (Sharvel_<lang>.qm); when it unloads, it removes
// that translation again. Without a translation the library answers with its built-in English
// table. Nothing is read from the current folder.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

/// The name the library's texts are kept under.
inline constexpr const char *kSharvelModuleName = "Sharvel";

/// The text source in use: the absolute path of the loaded translation, or the library's name
/// when it answers with its built-in English table.
QString getSharvelResHinstance();

/// A text of the library in the loaded language (English without a translation); empty for an
/// id the library does not have.
QString sharvelString(std::uint32_t id);

/// The library's entry: what happens when the library loads and unloads. Each step happens
/// once: a second attach loads nothing, a detach without an attach removes nothing.
class CSharvelModule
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
