#pragma once
// The texts of the application's answers to the comments panel and the chart's comment
// commands, in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmCommentEditText {
inline constexpr std::uint32_t kDeleteCommentStep = 43150; ///< "Delete comment"
} // namespace nmCommentEditText

/// A text of the comment answers in the loaded language.
QString commentEditString(std::uint32_t id);

} // namespace kvx
