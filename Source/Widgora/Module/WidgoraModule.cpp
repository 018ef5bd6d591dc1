#include "Widgora/Module/WidgoraModule.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>

#include <mutex>

namespace kvx {
namespace {

struct WidgoraModuleState
{
    std::mutex lock;
    bool attached = false;
    /// The absolute path of the translation the attach loaded; empty for the built-in table.
    QString translation;
};

WidgoraModuleState &widgoraModuleState()
{
    static WidgoraModuleState state;
    return state;
}

/// The library's entry and exit, run when the library is loaded and unloaded.
struct WidgoraModuleEntry
{
    WidgoraModuleEntry() { CWidgoraModule::ProcessAttach(); }
    ~WidgoraModuleEntry() { CWidgoraModule::ProcessDetach(); }
};
const WidgoraModuleEntry widgoraModuleEntry;

} // namespace

QString getWidgoraResHinstance()
{
    WidgoraModuleState &state = widgoraModuleState();
    std::lock_guard guard(state.lock);
    return state.translation.isEmpty() ? QString::fromLatin1(kWidgoraModuleName)
                                       : state.translation;
}

bool CWidgoraModule::ProcessAttach(const QString &folder)
{
    WidgoraModuleState &state = widgoraModuleState();
    std::lock_guard guard(state.lock);
    if (state.attached)
        return true;
    state.attached = true;
    const QString directory = folder.isEmpty() ? zt::platform::translationsFolder() : folder;
    // Only an absolute folder: a relative one would be read from the current folder.
    if (!QDir::isAbsolutePath(directory))
        return false;
    const QString language = CChartAppImpl::GetLocalizationSubdirectoryName();
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return true;
    const QString library = QString::fromLatin1(kWidgoraModuleName);
    if (!zt::platform::loadTranslations(library, language, directory))
        return true; // no translation for it: the built-in English texts answer
    state.translation = QDir::cleanPath(QDir(directory).absoluteFilePath(
        library + QLatin1Char('_') + language + QStringLiteral(".qm")));
    return true;
}

void CWidgoraModule::ProcessDetach()
{
    WidgoraModuleState &state = widgoraModuleState();
    std::lock_guard guard(state.lock);
    if (!state.attached)
        return;
    state.attached = false;
    if (!state.translation.isEmpty()) {
        zt::platform::unloadTranslations(QString::fromLatin1(kWidgoraModuleName));
        state.translation.clear();
    }
}

bool CWidgoraModule::IsAttached()
{
    WidgoraModuleState &state = widgoraModuleState();
    std::lock_guard guard(state.lock);
    return state.attached;
}

} // namespace kvx
