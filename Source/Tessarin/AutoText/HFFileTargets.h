#pragma once

// The tags that read the project and the clock: the current time, the chart file's folder and
// name, and the last author's name and e-mail address.

#include "Tessarin/AutoText/HFChartTargets.h"

namespace kvx {

/// The current time in the user's time pattern without seconds.
KVX_HF_TARGET(CHFTimeTarget)
/// The folder of the chart file, ending in the separator; empty without a file.
KVX_HF_TARGET(CHFPathTarget)
/// The chart file's name and extension; the document's stored name without a file.
KVX_HF_TARGET(CHFFileTarget)
KVX_HF_TARGET(CHFAuthorTarget)
KVX_HF_TARGET(CHFEMailTarget)

} // namespace kvx
