#pragma once

// nsAW::GetTextOut: puts a zero-terminated text with right-to-left runs into visual order in
// place, for drawing it one character after another. Inside a right-to-left run the
// characters (and their attributes) are reversed, and only the brackets ( ) < > [ ] { } are
// mirrored; the runs are then laid out in visual order (Unicode bidirectional algorithm,
// left-to-right paragraph).

#include <cstdint>

namespace nsAW {

/// False (text untouched) for a null or empty text and for one without right-to-left
/// characters. `attributes` (one per character, may be null) is reordered with the text.
bool GetTextOut(char16_t *text, std::uint32_t *attributes);

} // namespace nsAW
