#include "Corvalin/ChartFile/DownLevelHooks.h"

namespace ZTX {

namespace {

// Set while the library loads (before any save), read afterwards.
DownLevelBodyWriter &downLevelBodySlot()
{
    static DownLevelBodyWriter write = nullptr;
    return write;
}

DownLevelSaveCheck &downLevelCheckSlot()
{
    static DownLevelSaveCheck check = nullptr;
    return check;
}

} // namespace

CDownLevelBodyRegistration::CDownLevelBodyRegistration(DownLevelBodyWriter write)
{
    downLevelBodySlot() = write;
}

CDownLevelCheckRegistration::CDownLevelCheckRegistration(DownLevelSaveCheck check)
{
    downLevelCheckSlot() = check;
}

DownLevelBodyWriter RegisteredDownLevelBody()
{
    return downLevelBodySlot();
}

DownLevelSaveCheck RegisteredDownLevelCheck()
{
    return downLevelCheckSlot();
}

} // namespace ZTX
