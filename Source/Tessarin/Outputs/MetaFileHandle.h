#pragma once
// CMetaFileHandle: an old-format metafile (behind its placeable header) held in memory, as
// RenderToWMF hands it to its caller (who owns it).

#include "Tessarin/Outputs/MetafileBytes.h"

namespace kvx {

class CMetaFileHandle : public CMetafileBytes
{
public:
    using CMetafileBytes::CMetafileBytes;
};

} // namespace kvx
