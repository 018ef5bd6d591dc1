#pragma once

// The factories of the viewer-file reader and writer (".qyv", the object stream with its
// header), for the rows of the engine's serializer module. The reader and the writer live
// above the registry, in ObjectStream/, which defines these functions.

#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

/// Accepts the requests 0, -1, 7, 11, ..., 31 when the source's first bytes are a viewer file
/// or a raw object stream, and makes the reader; any other request or content empties `out`
/// and answers false.
bool ViewerReaderFactory(XReadFilter *source, XPtr<XDataReader> *out, int code,
                         XSerializer *registry);

/// Accepts the requests 0 (meaning 31) and 7, 11, ..., 31 and makes the writer on `sink`; any
/// other request empties `out` and answers false.
bool ViewerWriterFactory(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                         XSerializer *registry);

} // namespace kvx
