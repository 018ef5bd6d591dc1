#pragma once

// The background the stored-form tests of backgrounds give a box: every member set to a value
// of its own, so that what a type writes and leaves out shows in its records.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {
class CBackground;
}

namespace kvx::test {

/// Gives `background` the type `type` (with the type's defaults) and then a value of its own in
/// every member, `picture` as its picture source.
void GiveSampleBackground(CBackground &background, std::int32_t type,
                          const XPtr<kvxpu::IPUPicture> &picture);

} // namespace kvx::test
