#pragma once
// The texts of the comment tool (its editor's context menu), registered with the main
// program's texts. Ids 74200 to 74299.

#include <cstdint>

namespace kvx::nmCommentToolText {
inline constexpr std::uint32_t kEditorMenuTitle = 74200; ///< "Comment Editor Context"
} // namespace kvx::nmCommentToolText
