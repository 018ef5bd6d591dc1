#pragma once
// The ids of the main window's panels: kFirstPanelId to kLastPanelId (some ids of the range
// stand for no panel).

namespace kvx::nmMainFramePanels {

inline constexpr unsigned kFirstPanelId = 100;
inline constexpr unsigned kLastPanelId = 115;

} // namespace kvx::nmMainFramePanels
