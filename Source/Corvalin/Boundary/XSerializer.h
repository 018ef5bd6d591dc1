#pragma once

// The serializer registry's contract: a module is an array of descriptors, each naming one
// format code, its file extension, how many leading bytes its reader needs to recognise the
// format, and the factories of its reader and writer. A serializer library exports
// "EnumSerializers" (a ModuleFunction); whoever loads it hands that export to XAddSerializer.
//
// Every field that holds an address is a pointer type, so that descriptors and modules keep
// their addresses whole on 64-bit systems.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class XReadFilter;
class XSaveFilter;

namespace kvx {

class XDataReader;
class XDataWriter;
class XSerializer;

/// Makes a reader for `source` when it accepts the request `code` (for 0 or -1 after looking
/// at the source's first bytes): hands it out with one reference and answers true; otherwise
/// empties `out` and answers false. `registry` serves readers of wrapped formats.
using ReaderFactory = bool (*)(XReadFilter *source, XPtr<XDataReader> *out, int code,
                               XSerializer *registry);
/// The same contract for a writer on `sink`.
using WriterFactory = bool (*)(XSaveFilter *sink, XPtr<XDataWriter> *out, int code,
                               XSerializer *registry);

struct SerializerDescriptor
{
    std::int32_t code = -1;              ///< the format code served
    const char16_t *extension = nullptr; ///< with its dot, compared without regard to case
    std::int32_t probeLength = 0;        ///< leading bytes the reader factory looks at
    ReaderFactory reader = nullptr;      ///< null when the kind cannot be read
    WriterFactory writer = nullptr;      ///< null when the kind cannot be written
};

/// A module of descriptors; the registry owns it once registered and deletes it through its
/// virtual destructor (the library that made it stays loaded meanwhile).
class XSerializerModule
{
public:
    explicit XSerializerModule(std::vector<SerializerDescriptor> descriptors)
        : m_descriptors(std::move(descriptors))
    {}
    XSerializerModule(const XSerializerModule &) = delete;
    XSerializerModule &operator=(const XSerializerModule &) = delete;
    /// Resets every descriptor (code -1, no extension, no factories) before freeing them, so
    /// that a stale pointer into the array finds nothing to call.
    virtual ~XSerializerModule()
    {
        for (SerializerDescriptor &descriptor : m_descriptors)
            descriptor = SerializerDescriptor();
    }

    int Count() const { return static_cast<int>(m_descriptors.size()); }
    const SerializerDescriptor *Descriptors() const { return m_descriptors.data(); }

private:
    std::vector<SerializerDescriptor> m_descriptors;
};

/// What a serializer library exports as "EnumSerializers": a new module, or null.
using ModuleFunction = XSerializerModule *(*)();

class XSerializer
{
public:
    /// A reader for `source`: `code` is the request on entry (-1 probe, 0 by `extension`, else
    /// that format) and the served descriptor's code when one answered. False, `code`
    /// unchanged, when none did.
    virtual bool FindReader(int &code, const char16_t *extension, XReadFilter *source,
                            XPtr<XDataReader> *out) = 0;
    /// The same for a writer on `sink`.
    virtual bool FindWriter(int &code, const char16_t *extension, XSaveFilter *sink,
                            XPtr<XDataWriter> *out) = 0;

protected:
    virtual ~XSerializer() = default;
};

} // namespace kvx
