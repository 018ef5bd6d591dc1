#pragma once

// The factory of the viewer-file reader (".qyv", the object stream with its header), for the
// rows of the engine's serializer module. The reader itself lives above the registry, in
// ObjectStream/, which defines this function.

#include "Corvalin/Boundary/XSerializer.h"

namespace kvx {

/// Accepts the requests 0, -1, 7, 11, ..., 31 when the source's first bytes are a viewer file
/// or a raw object stream, and makes the reader; any other request or content empties `out`
/// and answers false.
bool ViewerReaderFactory(XReadFilter *source, XPtr<XDataReader> *out, int code,
                         XSerializer *registry);

} // namespace kvx
