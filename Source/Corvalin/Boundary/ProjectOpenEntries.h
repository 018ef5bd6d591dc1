#pragma once

// The engine's entry points that open a project from a byte source or a file. The format is
// chosen by the serializer registry: -1 lets every reader test the content, 0 chooses by the
// extension, any other value asks for that format code. Each answers a result code
// (Model/ProjectResult.h: 0 to 9 a success) and lets no exception out. `out` may be null: the
// project is then made, read and released, and only the result is answered. A failure leaves
// `*out` null.

namespace kvx {
class CReadDamage;
class XChartApp;
class XProject;
} // namespace kvx

class XReadBytes;

extern "C" {

/// A new project bound to `host`, read from `source` as one batch with the reader that
/// `fileType` and `extension` reach; answers the batch's status (106 when no reader took the
/// data, -2 without a source).
int XOpenProject(kvx::XProject **out, kvx::XChartApp *host, XReadBytes *source, int fileType,
                 const wchar_t *extension);

/// As XOpenProject; `damage` (may be null) is told what the read met as damage whether the
/// open succeeded or not: what it read past (as XGetReadDamage answers), and for a chart file
/// whose record structure is broken (136) the record where it broke. Empty when the read met
/// none, and for a failure before any reader took the bytes.
int XOpenProjectTellingDamage(kvx::XProject **out, kvx::XChartApp *host, XReadBytes *source,
                              int fileType, const wchar_t *extension, kvx::CReadDamage *damage);

/// A new project bound to `host`, read from the file `path` (the path's extension goes to the
/// registry). 100 for a null or empty path; 104 when the file cannot be opened or read, with the
/// source's error word made the thread's last system error; 106 when `expectedTemplateType` is
/// not -1 and the opened project's template type differs. A successful open stores `path` as
/// the project's first version text.
int XOpenProjectFile(kvx::XProject **out, kvx::XChartApp *host, const wchar_t *path, int fileType,
                     int expectedTemplateType);

/// What the last open of `project` read past as damage while it still succeeded (a missing or
/// wrong check trailer, groups the file ends inside, records after its end), into `damage`;
/// empty for a clean read. The program tells the user of any before it saves over the file.
/// -2 for a null argument or a project of another kind, else 0.
int XGetReadDamage(kvx::XProject *project, kvx::CReadDamage *damage);

} // extern "C"
