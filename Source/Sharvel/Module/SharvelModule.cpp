#include "Sharvel/Module/SharvelModule.h"

#include "Panovex/App/LibraryTranslation.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

CLibraryTranslation &sharvelTranslation()
{
    static CLibraryTranslation translation(kSharvelModuleName);
    return translation;
}

/// The library's entry and exit, run when the library is loaded and unloaded.
struct SharvelModuleEntry
{
    SharvelModuleEntry() { CSharvelModule::ProcessAttach(); }
    ~SharvelModuleEntry() { CSharvelModule::ProcessDetach(); }
};
const SharvelModuleEntry sharvelModuleEntry;

} // namespace

QString getSharvelResHinstance()
{
    return sharvelTranslation().Source();
}

QString sharvelString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kSharvelModuleName), id);
}

bool CSharvelModule::ProcessAttach(const QString &folder)
{
    return sharvelTranslation().Attach(folder);
}

void CSharvelModule::ProcessDetach()
{
    sharvelTranslation().Detach();
}

bool CSharvelModule::IsAttached()
{
    return sharvelTranslation().IsAttached();
}

} // namespace kvx
