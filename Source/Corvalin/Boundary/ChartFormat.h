#pragma once

// The factory of the chart-file writer (".ztx"), for the chart rows of the engine's serializer
// module. The writer itself lives above the registry, in ChartFile/, which defines this
// function.

#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

/// Accepts the requests 0 (meaning 25) and 5, 9, ..., 29 and makes the writer on `sink`; it
/// saves its embedded copy through `registry` (the engine's when that is no CSerializer).
/// Any other request, 1 among them (the down-level writer), empties `out` and answers false.
bool ChartWriterFactory(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                        XSerializer *registry);

} // namespace kvx
