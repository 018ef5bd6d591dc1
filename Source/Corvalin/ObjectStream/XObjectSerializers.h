#pragma once

// The object serializers: one model object, with everything below it, stored as a bare object
// stream (no header, compression or cipher) and read back into a project. Change tracking
// keeps removed or replaced objects this way. The project hands them out through
// CreateObjectWriter and CreateObjectReader.

#include "Smorvale/Model/XPtr.h"

namespace sm {
class IStream;
}

namespace kvx {

class XObjectWriter : public virtual XObj
{
public:
    /// Writes `object` and its tree into `stream` at its position: 0; -2 for an object that
    /// is no persistent model object (the stream is not touched); 105 when the stream refused
    /// the final flush; else an error of the save walk.
    virtual int Serialize(XObj *object, sm::IStream *stream) = 0;

protected:
    ~XObjectWriter() override = default;
};

class XObjectReader : public virtual XObj
{
public:
    /// Reads `count` bytes that Serialize wrote into the project of `target`: the stream's
    /// root goes into `target` when it is of the root's class and id, else it is found or
    /// made under `target`. 0; -2 for a target that is no persistent model object; 11, 180 or
    /// 121 (an error thrown while decoding; never thrown on).
    virtual int Deserialize(XObj *target, const void *data, long count) = 0;

protected:
    ~XObjectReader() override = default;
};

/// New object serializers, one reference for the caller; false (nothing set) for a null `out`.
bool CreateObjectWriter(XPtr<XObjectWriter> *out);
bool CreateObjectReader(XPtr<XObjectReader> *out);

} // namespace kvx
