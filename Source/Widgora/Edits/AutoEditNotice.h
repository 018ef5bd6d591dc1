#pragma once
// The notices the committing edits and the right-click button send their owner: the end of
// an edit (commit or cancel; a handler answering negative refuses a commit) and a right
// click with its point. The numbers are the notices' own, kept for callers that log them.

namespace kvx {

/// An edit ended: `action` is EAutoEditAction, the answer a handler may set is negative to
/// refuse a commit.
constexpr unsigned kAutoEditDoneNotice = 0x929;
/// A right click on a CButtonRClick, with the point in the button's coordinates.
constexpr unsigned kButtonRClickNotice = 0x8D2;

enum class EAutoEditAction : int { Cancel = 0, Commit = 1 };

/// The answer of a handler that refuses the commit.
constexpr int kAutoEditRefused = -1;

} // namespace kvx
