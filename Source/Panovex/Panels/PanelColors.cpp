#include "Panovex/Panels/PanelColors.h"

namespace kvx::ZT::Panel::color {

std::uint32_t background = 0xFFFFFF;
std::uint32_t insideStroke = 0xD9D9D9;
std::uint32_t outsideStroke = 0xBEB9B5;
std::uint32_t toolbarBkgnd = 0xFAFAFA;
std::uint32_t listLines = 0xCFCAC0;
std::uint32_t gridLines = 0xCFCAC0;
std::uint32_t gridHeaderText = 0x353535;
std::uint32_t gridHeaderBkgnd = 0xECE6DB;
std::uint32_t standardRowBkgnd = 0xFFFFFF;
std::uint32_t alternatingRowBkgnd = 0xFAFAFA;
std::uint32_t selectedRowBkgnd = 0xC8F1F8;
std::uint32_t standardRowText = 0;
std::uint32_t alternatingRowText = 0;
std::uint32_t selectedRowText = 0;

} // namespace kvx::ZT::Panel::color
