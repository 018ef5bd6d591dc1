#pragma once

// The engine's entry points that save a project, or what a save request names, to a byte
// sink or a file. The format is chosen by the serializer registry as for opening: -1 lets the
// extension choose first and then every writer, 0 chooses by the extension, any other value
// asks for that format code. Each answers a result code (Model/ProjectResult.h), 0 for every
// success, and lets no exception out. A save is one undo step of the project; it leaves the
// project's path as it was (recording a new path is the caller's business).

class XSaveBytes;

namespace kvx {
class CSerializer;
class XSaveChoice;

/// XSaveProject through `registry` instead of the engine's (a registry of other modules than
/// the engine's, as a host that keeps its own formats apart has).
int SaveProjectThrough(CSerializer &registry, XSaveChoice *choice, XSaveBytes *sink,
                       bool discardHistory, int fileType, int saveFlags,
                       const wchar_t *extension);
/// XSaveProjectFile through `registry`.
int SaveProjectFileThrough(CSerializer &registry, XSaveChoice *choice, const wchar_t *path,
                           int fileType, bool discardHistory);
} // namespace kvx

extern "C" {

/// Writes what `choice` names (a selection: its sub-chart's project) to `sink`. With
/// `discardHistory` the undo and redo histories are emptied first and the save's step is not
/// kept for undo. `saveFlags` go to the registry unchanged (0x1: a viewer file records the
/// chart kind; 0x2: the sink is the project's own file). -2 without a choice or for an object
/// of no project.
int XSaveProject(kvx::XSaveChoice *choice, XSaveBytes *sink, bool discardHistory, int fileType,
                 int saveFlags, const wchar_t *extension);

/// Writes what `choice` names to the file `path` through a sink that replaces the file only
/// once the new content is durable: a failed save leaves the old file as it was. 100 for a
/// null or empty path, -2 without a choice, -3 for an object of no project; 105 when the
/// writer reported success but the file could not be put in place, with the sink's error word
/// made the thread's last system error.
int XSaveProjectFile(kvx::XSaveChoice *choice, const wchar_t *path, int fileType,
                     bool discardHistory);

} // extern "C"
