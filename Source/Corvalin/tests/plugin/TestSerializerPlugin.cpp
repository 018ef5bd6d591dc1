// A serializer library for the registry's tests: its "EnumSerializers" makes a module of one
// descriptor (code 8, ".ztpl") whose reader takes that code, 0, and any source that begins
// with "ZTPLUGIN". Built twice: once exporting the function, once without it.

#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Boundary/XSerializer.h"
#include "Smorvale/Model/XDataReader.h"

#include <cstring>

namespace {

class PluginReader final : public kvx::XDataReader, public kvx::CObj
{
public:
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(kvx::XDataFactory *) override { return 0; }
};

bool pluginReader(XReadFilter *source, kvx::XPtr<kvx::XDataReader> *out, int code,
                  kvx::XSerializer *)
{
    const char *bytes = nullptr;
    const long held = source ? source->Peek(&bytes) : 0;
    const bool magic = held >= 8 && std::memcmp(bytes, "ZTPLUGIN", 8) == 0;
    const bool accepted = code == 8 || code == 0 || (code == -1 && magic);
    *out = accepted ? kvx::XPtr<kvx::XDataReader>(new PluginReader) : nullptr;
    return accepted;
}

} // namespace

#ifndef ZT_PLUGIN_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) kvx::XSerializerModule *EnumSerializers()
{
    return new kvx::XSerializerModule({{8, u".ztpl", 96, &pluginReader, nullptr}});
}
#else
extern "C" __attribute__((visibility("default"))) kvx::XSerializerModule *OtherFunction()
{
    return new kvx::XSerializerModule({{8, u".ztpl", 96, &pluginReader, nullptr}});
}
#endif
