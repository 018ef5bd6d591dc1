#pragma once

// XSaveProjectAsTemplate: a template built from a subject (a box, or the root of a sub-chart)
// and saved. The folder of `path` decides the template type: 1 a box design, 2 a branch, 0 a
// design template, 3 a design template with the subject's box design added.

namespace kvx {
class XObj;
class XProject;
} // namespace kvx

extern "C" {

/// Builds the template of the type `path`'s folder asks for from `subject` and, when `path`
/// names a file, saves it there as a template (30). -2 for a null subject or when no template
/// could be built (a sub-chart without a root for types 0 and 3); -5 for a box design without
/// a box; otherwise the build's or the save's result. A failed save releases the template.
/// `out` (may be null) receives the template with one reference, or null.
int XSaveProjectAsTemplate(kvx::XObj *subject, const wchar_t *path, kvx::XProject **out);

} // extern "C"
