#pragma once

// The engine's entry points that tell what a file or a byte source holds without opening it,
// and which template folder a path lies in. The readers of the serializer registry fill the
// record; the state bits and the defaults let a caller tell a missing file (state 0x1) from
// an unreadable one (no 0x4) and from an unknown format (106, file type -1, version 242).

class XReadBytes;

namespace kvx {
class XBacking;
struct CProjectFileInfo;
} // namespace kvx

extern "C" {

/// Fills `info` (may be null: only the result) from the file `path`; `parts` asks for the
/// optional parts (0x1 version code, 0x2 saved value, 0x4 count, 0x8 preview, 0x20 project
/// texts and password text); state, file type and product name are always filled. -2 for a
/// null or empty path, 104 for a file that does not exist or cannot be read, 106 when no
/// reader recognises it, else the reader's answer.
int XGetProjectFileInfo(kvx::CProjectFileInfo *info, const wchar_t *path, int parts);

/// The same for a byte source (a file source's extension guides the probe); the state
/// starts as readable. -2 without a source.
int XGetProjectInfo(kvx::CProjectFileInfo *info, XReadBytes *source, int parts);

/// The template type of `path`: the type (0 to 3) of the host's template folder that holds
/// the file directly (or that `path` names, ending in a separator), else 3 for a path in the
/// temporary folder, else 0; -1 without a backing or a path.
int XGetTemplateType(kvx::XBacking *backing, const wchar_t *path);

} // extern "C"
