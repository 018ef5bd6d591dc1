#pragma once
// The library's two serializer descriptors and their factories: ".zt5" (code 8, listed
// without a reader or a writer) and ".ztml" (code 4), whose reader recognises any XML document
// by its first bytes (whether it is a chart document is decided by its schema) and whose
// writer is made only when asked by extension or by code 4.

#include "Corvalin/Boundary/XSerializer.h"

namespace ZTML {

/// A new module of the two descriptors (".zt5" first).
kvx::XSerializerModule *MakeSerializerModule();

/// Whether the first `count` bytes at `bytes` open an XML declaration: "<?xml" in 8 bits, or
/// after a UTF-16 byte-order mark in that byte order.
bool IsXmlHead(const char *bytes, long count);

bool CreateZtmlReader(XReadFilter *source, kvx::XPtr<kvx::XDataReader> *out, int code,
                      kvx::XSerializer *registry);
bool CreateZtmlWriter(XSaveFilter *sink, kvx::XPtr<kvx::XDataWriter> *out, int code,
                      kvx::XSerializer *registry);

} // namespace ZTML
