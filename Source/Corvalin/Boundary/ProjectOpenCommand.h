#pragma once

// COpenProjectCommand: reads a whole project from a byte source as one undo step. The reader
// is picked through the registry (by extension first when the request probes, then by the
// request itself); the project, already emptied by its caller, records the reader's result.
// After every hand-over to a reader the kind-13 field definitions are given their mail flag
// when none of them carries it.

class XReadBytes;

namespace kvx {

class CSerializer;
class XChProject;

class COpenProjectCommand
{
public:
    COpenProjectCommand(CSerializer &registry, XChProject *project, XReadBytes *source,
                        int code, const char16_t *extension);

    /// Runs the open; answers the project's recorded result (106 when no reader answered).
    int Run();

    /// Gives the first kind-13 field definition of `project` flag 0x40 when kind-13
    /// definitions exist and none has it; changes nothing otherwise.
    static void EnsureKind13Flag(XChProject *project);

private:
    CSerializer &m_registry;
    XChProject *m_project;
    XReadBytes *m_source;
    int m_code;
    const char16_t *m_extension;
};

} // namespace kvx
