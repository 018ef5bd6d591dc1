// The library's entry points, the only symbols it exports: "EnumSerializers", through which the
// registry takes the library's module, and the two instance getters: the library's own handle
// and the handle its string resources come from (the same library: no satellite is loaded).

#include "Marquelle/Module/ZtmlFactories.h"

#include <dlfcn.h>

namespace {

/// The handle of this library, as the dynamic loader knows it.
void *marquelleOwnHandle()
{
    static void *const handle = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void *>(&marquelleOwnHandle), &info) || !info.dli_fname)
            return static_cast<void *>(nullptr);
        void *opened = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        if (opened)
            dlclose(opened); // the library stays loaded: the handle stays valid
        return opened;
    }();
    return handle;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) kvx::XSerializerModule *EnumSerializers()
{
    try {
        return ZTML::MakeSerializerModule();
    } catch (...) {
        return nullptr;
    }
}

__attribute__((visibility("default"))) void *_getMarquelleDllInst()
{
    return marquelleOwnHandle();
}

__attribute__((visibility("default"))) void *_getMarquelleResInst()
{
    return marquelleOwnHandle();
}

} // extern "C"
