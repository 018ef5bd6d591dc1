#include "Widgora/Module/WidgoraModule.h"

#include "Panovex/App/LibraryTranslation.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

CLibraryTranslation &widgoraTranslation()
{
    static CLibraryTranslation translation(kWidgoraModuleName);
    return translation;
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
    return widgoraTranslation().Source();
}

bool CWidgoraModule::ProcessAttach(const QString &folder)
{
    return widgoraTranslation().Attach(folder);
}

void CWidgoraModule::ProcessDetach()
{
    widgoraTranslation().Detach();
}

bool CWidgoraModule::IsAttached()
{
    return widgoraTranslation().IsAttached();
}

} // namespace kvx
