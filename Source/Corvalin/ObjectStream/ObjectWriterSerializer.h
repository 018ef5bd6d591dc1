#pragma once

// QY5::CWriter::CObjSerializer: the object writer. Each Serialize builds a viewer writer of the
// current version whose every byte goes, through a buffered sink, straight to the caller's
// stream, and an encoder over the one-object overseer (marking stays inside the object's
// tree). It keeps no state between calls.

#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Corvalin/ObjectStream/XObjectSerializers.h"

namespace QY5 {

class CWriter::CObjSerializer final : public kvx::XObjectWriter, public kvx::CObj
{
public:
    CObjSerializer() = default;
    int Serialize(kvx::XObj *object, sm::IStream *stream) override;

private:
    ~CObjSerializer() override = default;
};

} // namespace QY5
