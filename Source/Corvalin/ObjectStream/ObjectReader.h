#pragma once

// QY5::CObjectReader: a viewer reader without a byte source, decoding the bytes the object
// writer stored from a block in memory into the project of a target object. Its nested
// CObjSerializer is the object reader the project hands out; each Deserialize builds one.

#include "Corvalin/ObjectStream/ViewerReader.h"
#include "Corvalin/ObjectStream/XObjectSerializers.h"

namespace QY5 {

class CObjectReader final : public CReader
{
public:
    class CObjSerializer;

    /// Reads into the project of `target`, the stream's root into or under `target`.
    explicit CObjectReader(kvx::CDataUnknown *target);
    /// The decoding loop over `count` bytes at `data` (0 bytes: an empty buffer). Errors
    /// thrown while decoding give 121.
    int Decode(const void *data, long count);

private:
    ~CObjectReader() override = default;
};

class CObjectReader::CObjSerializer final : public kvx::XObjectReader, public kvx::CObj
{
public:
    CObjSerializer() = default;
    int Deserialize(kvx::XObj *target, const void *data, long count) override;

private:
    ~CObjSerializer() override = default;
};

} // namespace QY5
