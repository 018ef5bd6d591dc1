#include "Panovex/App/LibraryTranslation.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>

namespace kvx {

CLibraryTranslation::CLibraryTranslation(const char *library)
    : m_library(library)
{}

bool CLibraryTranslation::Attach(const QString &folder)
{
    std::lock_guard guard(m_lock);
    if (m_attached)
        return true;
    m_attached = true;
    const QString directory = folder.isEmpty() ? zt::platform::translationsFolder() : folder;
    // Only an absolute folder: a relative one would be read from the current folder.
    if (!QDir::isAbsolutePath(directory))
        return false;
    const QString language = CChartAppImpl::GetLocalizationSubdirectoryName();
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return true;
    const QString library = QString::fromLatin1(m_library);
    if (!zt::platform::loadTranslations(library, language, directory))
        return true; // no translation for it: the built-in English texts answer
    m_translation = QDir::cleanPath(QDir(directory).absoluteFilePath(
        library + QLatin1Char('_') + language + QStringLiteral(".qm")));
    return true;
}

void CLibraryTranslation::Detach()
{
    std::lock_guard guard(m_lock);
    if (!m_attached)
        return;
    m_attached = false;
    if (!m_translation.isEmpty()) {
        zt::platform::unloadTranslations(QString::fromLatin1(m_library));
        m_translation.clear();
    }
}

bool CLibraryTranslation::IsAttached() const
{
    std::lock_guard guard(m_lock);
    return m_attached;
}

QString CLibraryTranslation::Source() const
{
    std::lock_guard guard(m_lock);
    return m_translation.isEmpty() ? QString::fromLatin1(m_library) : m_translation;
}

} // namespace kvx
