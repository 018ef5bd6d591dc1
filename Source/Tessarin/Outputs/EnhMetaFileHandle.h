#pragma once
// CEnhMetaFileHandle: an enhanced metafile held in memory, as the chart's output operations
// hand it to their callers (who own it).

#include "Tessarin/Outputs/MetafileBytes.h"

namespace kvx {

/// The records a metafile is recorded with. Our writer writes the enhanced records alone: the
/// kinds with the newer records give the same file.
enum class EEmfType : int {
    EmfOnly = 3,
    EmfPlusOnly = 4,
    EmfPlusDual = 5,
};

class CEnhMetaFileHandle : public CMetafileBytes
{
public:
    using CMetafileBytes::CMetafileBytes;
};

} // namespace kvx
