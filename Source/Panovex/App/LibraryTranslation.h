#pragma once
// CLibraryTranslation: the translation of one library's texts, loaded when the library loads
// and removed when it unloads. The attach reads the language the localisation layer names
// (CChartAppImpl::GetLocalizationSubdirectoryName) and loads "<library>_<lang>.qm" from the
// translations folder by absolute path; English, or a language without a translation, leaves
// the library's built-in English texts answering. Each step happens once: a second attach
// loads nothing, a detach without an attach removes nothing. Nothing is read from the current
// folder.

#include <QtCore/QString>

#include <mutex>

namespace kvx {

class CLibraryTranslation
{
public:
    explicit CLibraryTranslation(const char *library);

    /// Loads the translation of the current language from `folder` (an absolute path; the
    /// installed translations folder when empty). True when the library answers in that
    /// language, or in English because none is installed; false for a relative folder.
    bool Attach(const QString &folder);
    /// Removes the translation the attach loaded.
    void Detach();
    bool IsAttached() const;
    /// The absolute path of the loaded translation, or the library's name while its built-in
    /// texts answer.
    QString Source() const;

private:
    const char *m_library;
    mutable std::mutex m_lock;
    bool m_attached = false;
    QString m_translation;
};

} // namespace kvx
