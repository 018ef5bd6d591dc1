#pragma once

// The download settings a project keeps for its web pictures, handed to the project's own
// image manager after a load: the picture that stands in for pictures that cannot be fetched
// (parameter 1265, a byte block, for both placeholders), the time budget of a wait for them
// (1266, an integer, in 10 ms ticks) and the cookie lines sent with the requests (1267, a
// text). A setting the project does not keep, or keeps as another kind of value, is left as
// the manager has it.

namespace kvx {

class CProject;

inline constexpr int paramDownloadPicture = 1265;
inline constexpr int paramDownloadWaitTicks = 1266;
inline constexpr int paramDownloadCookies = 1267;

void ApplyDownloadSettings(CProject &project);

} // namespace kvx
