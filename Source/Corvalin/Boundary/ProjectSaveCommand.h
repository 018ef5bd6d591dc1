#pragma once

// CSaveProjectCommand: writes a save request through the registry. The save filter prepares
// the project to write; a writer is found by the request code (by extension first when the
// request probes); a writer of an older version gets the project prepared for it (sub-charts
// of flagged positions go, formulas it cannot hold become plain fields); the writer's save
// errors go to the request, which may refuse them (11); the writer runs as one undoable save
// command. The source project's file type and saved time change only when the sink is the
// project's own file, and come back as they were when that save fails.

class XSaveBytes;

namespace kvx {

class CProject;
class CSerializer;
class XSaveChoice;

class CSaveProjectCommand
{
public:
    /// Flag bits of a save.
    enum EFlag : int {
        sfViewerKeepsChartKind = 0x1, ///< a viewer file records the chart kind as file type
        sfOwnFile = 0x2,              ///< the sink is the project's own file
    };

    CSaveProjectCommand(CSerializer &registry, XSaveChoice *choice, XSaveBytes *sink, int code,
                        const char16_t *extension, int flags);

    /// Runs the save; answers the source project's recorded result (0 for every success).
    int Run();

    /// Deletes, chart by chart, the sub-charts whose top position carries flag 22 while the
    /// chart keeps more than one sub-chart (what a writer of a version below 25 cannot hold).
    static void RemoveFlaggedSubCharts(CProject &project);
    /// Turns every formula field whose formula `version` cannot hold into a plain field, in
    /// one undo step; nothing when there is none.
    static void DropIncompatibleFormulas(CProject &project, int version);

private:
    int save(CProject &source, int sourceFileType);

    CSerializer &m_registry;
    XSaveChoice *m_choice;
    XSaveBytes *m_sink;
    int m_code;
    const char16_t *m_extension;
    int m_flags;
};

} // namespace kvx
