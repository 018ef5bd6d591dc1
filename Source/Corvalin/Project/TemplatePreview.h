#pragma once

// The preview of a design template: the project's file information asks for it when the
// project is a design template. The template code, which knows how to render a design
// template (its starter chart, drawn by the host), installs its implementation here when the
// engine loads; without one installed nothing is drawn.

namespace kvx {
class XProject;
} // namespace kvx

namespace kvxutils {

/// Draws the design template of `project` into `buffer`: in, `length` is the room the drawing
/// may use and `width` and `height` the size asked for; out, the bytes and size drawn. With
/// `flag` (size only) `buffer` is instead the address of a pointer that receives a new buffer
/// (the caller frees it). Answers the picture's type, 0 when nothing was drawn.
using BuildTemplatePreviewFn = int (*)(kvx::XProject *project, void *buffer, long &length,
                                       int &width, int &height, bool flag);

/// Runs the installed builder; 0 when none is installed or there is no project or buffer.
int BuildTemplatePreview(kvx::XProject *project, void *buffer, long &length, int &width,
                         int &height, bool flag);

/// Installs the builder BuildTemplatePreview runs (null removes it); answers the one it
/// replaces.
BuildTemplatePreviewFn InstallBuildTemplatePreview(BuildTemplatePreviewFn fn);

} // namespace kvxutils
