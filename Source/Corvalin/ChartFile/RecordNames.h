#pragma once

// ZTX::RecordTagName: what the records that frame every chart file hold, in words, for telling
// the user where a file is damaged (the document, its body, the embedded copy and its pieces,
// the file information, the preview, the description, the check trailer). The records inside
// those parts are named by their tag alone.

#include <cstdint>

namespace ZTX {

/// A short description of the record `tag` ("the file information"); null for a tag that has
/// none.
const char *RecordTagName(std::uint16_t tag);

} // namespace ZTX
