#pragma once

// The engine's own serializer module: the chart template (".ztxt"), chart file (".ztx") and
// viewer file (".qyv") descriptors of every version, newest template first. A row's factories
// stay empty until its format's reader or writer exists; an empty factory is never asked.

namespace kvx {

class XSerializerModule;

/// A new module of the engine's 24 descriptors.
XSerializerModule *MakeEngineSerializerModule();

} // namespace kvx
