#include "Corvalin/Boundary/Serializer.h"

#include "Corvalin/Boundary/EngineSerializerModule.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Boundary/ProjectOpenCommand.h"
#include "Corvalin/Boundary/ProjectSaveCommand.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataWriter.h"

#include <QtCore/QStringView>

#include <algorithm>

#include <dlfcn.h>

namespace kvx {

CSerializer::~CSerializer()
{
    // Modules go in key order (the engine's own first); a library goes after its module.
    for (auto &entry : m_modules) {
        entry.second.reset();
        auto library = m_libraries.find(entry.first);
        if (library != m_libraries.end() && library->second) {
            dlclose(library->second);
            library->second = nullptr;
        }
    }
    m_modules.clear();
    m_libraries.clear();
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

int CSerializer::GetProjectFileInfo(CProjectFileInfo &info, XReadBytes *source,
                                    const char16_t *extension)
{
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(source, MaxProbeLength()));
    XPtr<XDataReader> reader;
    int code = ftProbe;
    if (extension && *extension) {
        code = ftByExtension;
        FindReader(code, extension, filter.Get(), &reader);
    }
    if (!reader) {
        code = ftProbe;
        FindReader(code, extension, filter.Get(), &reader);
    }
    const int result = reader ? reader->GetFileInfo(&info) : prNoMatchingFormat;
    if (result != 0) {
        info.version = -1;
        info.programVersion = CProjectFileInfo::noVersionCode;
        info.savedValue = -1;
        info.count = -1;
        info.preview.Clear();
    }
    return result;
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
    m_libraries[m_lastKey] = nullptr;
    m_modules[m_lastKey].reset(module);
}

void CSerializer::LoadModuleLibrary(const char *fileName)
{
    if (!fileName || !*fileName)
        return;
    // A bare name goes through the system's library search, which never looks in the
    // current folder, so no library planted there is loaded by accident.
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;
    auto function = reinterpret_cast<ModuleFunction>(dlsym(library, "EnumSerializers"));
    XSerializerModule *module = nullptr;
    if (function) {
        try {
            module = function();
        } catch (...) {
            module = nullptr;
        }
    }
    if (!module) {
        dlclose(library);
        return;
    }
    ++m_lastKey;
    m_libraries[m_lastKey] = library;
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
