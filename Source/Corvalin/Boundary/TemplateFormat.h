#pragma once

// The factories of the chart-template reader and writer (".ztxt"), for the template rows of
// the engine's serializer module. A template is stored exactly like a chart file; both
// factories wrap the chart format's own reader or writer found through the registry. They
// live above the registry, in Templates/, which defines these functions.

#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

/// Accepts the requests 0, 6, 10, ..., 30 (never 2): asks `registry` for a chart-file reader
/// of `source` (".ztx", by content) and wraps it in a reader that refuses a chart that is no
/// template (106). Any other request, or no chart reader for the source, empties `out` and
/// answers false.
bool CreateTemplateReader(XReadFilter *source, XPtr<XDataReader> *out, int code,
                          XSerializer *registry);

/// Accepts the requests 0 (meaning 18) and 6, 10, ..., 30 when the project prepared on `sink`
/// carries a template type of 0 to 3: asks `registry` for the chart-file writer of the same
/// generation (the code less 1) and wraps it. Anything else empties `out` and answers false.
bool CreateTemplateWriter(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                          XSerializer *registry);

/// The eight template rows (codes 30, 26, ..., 2; ".ztxt"; probe length 4) into `rows`.
void FillTemplateDescriptors(SerializerDescriptor rows[8]);

/// Every row of `rows` reset (code -1, no extension, no factories).
void ClearDescriptors(SerializerDescriptor *rows, int count);

} // namespace kvx
