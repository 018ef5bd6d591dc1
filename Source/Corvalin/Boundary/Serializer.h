#pragma once

// kvx::CSerializer: the registry of serializer modules through which every read and write of
// a whole project picks its reader or writer. One instance lives as long as the engine
// library, holding the engine's own module first; modules are registered at start-up on the
// main thread, before any lookup.

#include "Corvalin/Boundary/XSerializer.h"

#include <map>
#include <memory>

class XReadBytes;
class XSaveBytes;

namespace kvx {

class XChProject;
struct CProjectFileInfo;
class XSaveChoice;

class CSerializer final : public XSerializer
{
public:
    /// A registry without modules (the engine's instance adds its own module first).
    CSerializer() = default;
    CSerializer(const CSerializer &) = delete;
    CSerializer &operator=(const CSerializer &) = delete;
    ~CSerializer() override;

    /// The engine's registry.
    static CSerializer &Instance();

    /// Calls `function` and keeps the module it makes; an exception or a null module adds
    /// nothing. The same module function registered twice adds two modules.
    void AddModule(ModuleFunction function);
    /// Loads the serializer library `fileName` (a path, or a name the system's library search
    /// finds; never the current folder) and registers the module its "EnumSerializers" export
    /// makes. A library that does not load, does not export the function, or makes no module
    /// (or throws) adds nothing and is unloaded again. The library stays loaded while its
    /// module lives.
    void LoadModuleLibrary(const char *fileName);

    bool FindReader(int &code, const char16_t *extension, XReadFilter *source,
                    XPtr<XDataReader> *out) override;
    bool FindWriter(int &code, const char16_t *extension, XSaveFilter *sink,
                    XPtr<XDataWriter> *out) override;

    /// The greatest probe length over every descriptor (those without factories too); 0
    /// without descriptors.
    int MaxProbeLength() const;
    /// Reads `project` (emptied by the caller) from `source` as one undo step with the reader
    /// that the request `code` and `extension` reach; answers the project's recorded result
    /// (106 when no reader answered).
    int OpenProject(XChProject *project, XReadBytes *source, int code,
                    const char16_t *extension);

    /// Writes what `choice` asks for to `sink` with the writer that the request `code` and
    /// `extension` reach (CSaveProjectCommand; `flags` its EFlag bits). Answers the source
    /// project's recorded result: 106 without a writer or for a template saved as another
    /// kind, -5 when nothing could be prepared, 11 for save errors the choice refused.
    int SaveProject(XSaveChoice *choice, XSaveBytes *sink, int code, const char16_t *extension,
                    int flags);

    /// Lets the reader that `source` reaches (by `extension` first, then by probing) fill
    /// `info`: its answer, 106 without a reader. On any answer but 0 the file type, version
    /// code, saved value and count are reset (-1, 242, -1, -1) and the preview emptied.
    int GetProjectFileInfo(CProjectFileInfo &info, XReadBytes *source,
                           const char16_t *extension);

    /// The number of modules registered.
    int ModuleCount() const { return static_cast<int>(m_modules.size()); }

private:
    /// Whether `descriptor` takes the request `code` with `extension`.
    static bool matches(const SerializerDescriptor &descriptor, int code,
                        const char16_t *extension);

    /// Modules by key in order of registration; the keys start at 0.
    std::map<int, std::unique_ptr<XSerializerModule>> m_modules;
    /// The library each module came from, under the module's key; null for a module that
    /// was handed to AddModule.
    std::map<int, void *> m_libraries;
    int m_lastKey = -1;
};

} // namespace kvx

extern "C" {

/// Registers the module that `function` makes with the engine's registry.
void XAddSerializer(kvx::ModuleFunction function);

} // extern "C"
