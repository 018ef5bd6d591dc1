#pragma once
// The panels' light theme: white and very light grey alternating rows, a pale yellow
// selection, blue-grey lines and a light blue-grey header. Colours are 0x00BBGGRR values;
// they are plain globals set at load, which other parts read and may overwrite by name. A
// control made after a change starts with the changed value.

#include <cstdint>

namespace kvx::ZT::Panel::color {

extern std::uint32_t background;
extern std::uint32_t insideStroke;
extern std::uint32_t outsideStroke;
extern std::uint32_t toolbarBkgnd;
extern std::uint32_t listLines;
extern std::uint32_t gridLines;
extern std::uint32_t gridHeaderText;
extern std::uint32_t gridHeaderBkgnd;
extern std::uint32_t standardRowBkgnd;
extern std::uint32_t alternatingRowBkgnd;
extern std::uint32_t selectedRowBkgnd;
extern std::uint32_t standardRowText;
extern std::uint32_t alternatingRowText;
extern std::uint32_t selectedRowText;

} // namespace kvx::ZT::Panel::color
