#include "Corvalin/Styles/PropCreate.h"

#include "Smorvale/Model/XPtr.h"

#include <array>

namespace kvx {

namespace {

// Function-local so that registrars in any translation unit find it built, whatever the order
// in which the library's static objects are initialised.
std::array<PropCreatorFn, propKindCount> &creatorTable()
{
    static std::array<PropCreatorFn, propKindCount> table{};
    return table;
}

bool isValidId(EXProperty id)
{
    return id >= 0 && id < propKindCount;
}

} // namespace

bool XRegisterPropCreator(EXProperty id, PropCreatorFn creator)
{
    if (!isValidId(id) || !creator || id == xpUnused40 || id == xpStagingAreaItemStyle)
        return false;
    PropCreatorFn &entry = creatorTable()[static_cast<std::size_t>(id)];
    if (entry)
        return false;
    entry = creator;
    return true;
}

bool XHasPropCreator(EXProperty id)
{
    return isValidId(id) && creatorTable()[static_cast<std::size_t>(id)] != nullptr;
}

bool XCreateProp(XProperty **out, EXProperty id)
{
    if (!XHasPropCreator(id)) {
        if (out)
            *out = nullptr;
        return false;
    }
    XPtr<XProperty> made(creatorTable()[static_cast<std::size_t>(id)]());
    if (!made) {
        if (out)
            *out = nullptr;
        return false;
    }
    if (out) {
        made->AddRef();
        *out = made.Get();
    }
    return true;
}

} // namespace kvx
