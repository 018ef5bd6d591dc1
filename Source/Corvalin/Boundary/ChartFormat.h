#pragma once

// The factories of the chart-file reader and writer (".ztx"), for the chart rows of the
// engine's serializer module. Both live above the registry, in ChartFile/, which defines these
// functions.

#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

/// Accepts the requests 0, -1 and 1, 5, ..., 29 when the source begins with "UOCF" or
/// "protected." (at offset 0, or after a 4-byte prefix) and makes the reader; it reads an
/// embedded copy through `registry` (the engine's when that is no CSerializer). Any other
/// request or content empties `out` and answers false.
bool ChartReaderFactory(XReadFilter *source, XPtr<XDataReader> *out, int code,
                        XSerializer *registry);

/// Accepts the requests 0 (meaning 25) and 5, 9, ..., 29 and makes the writer on `sink`; it
/// saves its embedded copy through `registry` (the engine's when that is no CSerializer).
/// Any other request, 1 among them (the down-level writer), empties `out` and answers false.
bool ChartWriterFactory(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                        XSerializer *registry);

} // namespace kvx
