#pragma once
// The texts of the merge command's run that the application commands' table does not hold, in
// the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmMergeRunText {

/// The undo step of a merge into the open chart.
inline constexpr std::uint32_t kMergeStep = 41620;

QString mergeRunString(std::uint32_t id);

} // namespace kvx::nmMergeRunText
