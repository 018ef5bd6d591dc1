#include "Corvalin/Boundary/Serializer.h"

#include "Corvalin/Boundary/EngineSerializerModule.h"
#include "Corvalin/Boundary/ProjectOpenCommand.h"
#include "Corvalin/Boundary/ProjectSaveCommand.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataWriter.h"

#include <QtCore/QStringView>

#include <algorithm>

namespace kvx {

CSerializer::~CSerializer()
{
    // Modules go in key order (the engine's own first).
    for (auto &entry : m_modules)
        entry.second.reset();
    m_modules.clear();
}

CSerializer &CSerializer::Instance()
{
    // Built on first use, destroyed with the library; the engine's own module gets key 0.
    static CSerializer registry;
    static const bool engineModuleAdded = [] {
        registry.AddModule(&MakeEngineSerializerModule);
        return true;
    }();
    (void)engineModuleAdded;
    return registry;
}

int CSerializer::OpenProject(XChProject *project, XReadBytes *source, int code,
                             const char16_t *extension)
{
    return COpenProjectCommand(*this, project, source, code, extension).Run();
}

int CSerializer::SaveProject(XSaveChoice *choice, XSaveBytes *sink, int code,
                             const char16_t *extension, int flags)
{
    return CSaveProjectCommand(*this, choice, sink, code, extension, flags).Run();
}

void CSerializer::AddModule(ModuleFunction function)
{
    if (!function)
        return;
    XSerializerModule *module = nullptr;
    try {
        module = function();
    } catch (...) {
        module = nullptr;
    }
    if (!module)
        return;
    ++m_lastKey;
    m_modules[m_lastKey].reset(module);
}

bool CSerializer::matches(const SerializerDescriptor &descriptor, int code,
                          const char16_t *extension)
{
    if (code == -1)
        return true;
    if (code != 0)
        return code == descriptor.code;
    if (!extension || !descriptor.extension)
        return false;
    return QStringView(extension).compare(QStringView(descriptor.extension), Qt::CaseInsensitive) ==
           0;
}

bool CSerializer::FindReader(int &code, const char16_t *extension, XReadFilter *source,
                             XPtr<XDataReader> *out)
{
    for (const auto &entry : m_modules) {
        const XSerializerModule &module = *entry.second;
        for (int i = 0; i < module.Count(); ++i) {
            const SerializerDescriptor &descriptor = module.Descriptors()[i];
            if (!descriptor.reader || !matches(descriptor, code, extension))
                continue;
            XPtr<XDataReader> made;
            if (!descriptor.reader(source, &made, code, this) || !made)
                continue;
            code = descriptor.code;
            if (out)
                *out = std::move(made);
            return true;
        }
    }
    return false;
}

bool CSerializer::FindWriter(int &code, const char16_t *extension, XSaveFilter *sink,
                             XPtr<XDataWriter> *out)
{
    for (const auto &entry : m_modules) {
        const XSerializerModule &module = *entry.second;
        for (int i = 0; i < module.Count(); ++i) {
            const SerializerDescriptor &descriptor = module.Descriptors()[i];
            if (!descriptor.writer || !matches(descriptor, code, extension))
                continue;
            XPtr<XDataWriter> made;
            if (!descriptor.writer(sink, &made, code, this) || !made)
                continue;
            code = descriptor.code;
            if (out)
                *out = std::move(made);
            return true;
        }
    }
    return false;
}

int CSerializer::MaxProbeLength() const
{
    int longest = 0;
    for (const auto &entry : m_modules) {
        const XSerializerModule &module = *entry.second;
        for (int i = 0; i < module.Count(); ++i)
            longest = std::max(longest, static_cast<int>(module.Descriptors()[i].probeLength));
    }
    return longest;
}

} // namespace kvx

void XAddSerializer(kvx::ModuleFunction function)
{
    kvx::CSerializer::Instance().AddModule(function);
}
