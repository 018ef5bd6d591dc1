#pragma once

// Small helpers the template builders and the chart-file readers share.

#include <cstdint>

namespace kvx {

class XChPosition;
class XProject;
template <class T> class XPtr;

/// Stores `x` then `y` into the 16 bytes at `out`.
void StoreDoublePair(void *out, double x, double y);

/// The integer setting (id, index) of `project` into `out`: true when the project keeps one
/// and it is an integer; otherwise `out` takes `fallback` and the answer is false.
bool GetIntSetting(XProject *project, int id, int index, std::int32_t &out, std::int32_t fallback);

/// A new child box of `position` into `out`; false (and `out` empty) when none can be made.
bool AddChildBox(XChPosition *position, XPtr<XChPosition> *out);

} // namespace kvx
