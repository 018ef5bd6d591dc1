#include "Corvalin/Formats/FormatObject.h"

#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

namespace kvx {

void CFormatObject::reportTakeError()
{
    if (CDataHolder *factory = GetFactory())
        factory->SetResult(formatTakeError, false);
}

int CFormatObject::versionOf(XAction &action)
{
    const int *version = action.GetVersion();
    return version ? *version : currentFileVersion;
}

} // namespace kvx
