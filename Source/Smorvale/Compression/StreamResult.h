#pragma once
// Results and modes of the chart-stream transformations (compression and protection).

namespace sm {

enum StreamResult : int {
    kStreamDone = 0,              ///< the stream holds the transformed content
    kStreamFailed = -1,           ///< nothing was done; the stream keeps its content
    kStreamEmptyOrTooLarge = 103, ///< empty, or 4 GiB or longer; the stream was not touched
    kStreamWrongKey = 200,        ///< the key does not open the stream; it was not touched
};

enum CompressMode : int {
    kCompress = 0,
    kDecompress = 1,
};

enum ProtectMode : int {
    kProtect = 0,
    kUnprotect = 1,
};

} // namespace sm
