#pragma once

// The record tags of a picture source, for the sources that write and read them.

namespace kvx::picturesource {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagDataFormat = 0x10,
    tagData = 0x21,
    tagName = 0x33,
    tagSourceKind = 0x40,
    tagSourceText = 0x53,
};

} // namespace kvx::picturesource
