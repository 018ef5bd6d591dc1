#pragma once
// The colour themes of the main window and its panels: six presets, each a QPalette and a
// style sheet for the frame's bars, docks and chart area, with the theme's name from the
// string table. Any value outside the six gives the first theme's preset ("Office 2010
// Silver") but an empty name. SetUIDefaultFlags sets the process's popup-menu defaults.

#include <QtCore/QString>
#include <QtGui/QPalette>

#include <cstdint>

class QWidget;

namespace kvx::nmZTUI {

enum EOfficeThemeStyle : int {
    eOffice2010Silver = 0,
    eOffice2010Blue = 1,
    eOffice2010Black = 2,
    eOffice2007Silver = 3,
    eOffice2007Blue = 4,
    eOffice2007Black = 5,
};
inline constexpr int kOfficeThemeCount = 6;

/// The string-table id of the theme's name; 0 for a value outside the six.
std::uint32_t GetUIThemeNameId(int style);
/// The theme's name; empty for a value outside the six.
QString GetUIThemeName(int style);
/// The theme's palette.
QPalette GetThemePalette(int style);
/// The background of the theme's chart area (the main window's MDI area).
QColor GetThemeChartAreaColour(int style);
/// The theme's style sheet for a main window and what it holds.
QString GetThemeStyleSheet(int style);
/// Puts the theme on `frame` (its palette and style sheet) and its palette on the
/// application; false when there is no frame.
bool InstallUITheme(QWidget *frame, int style);
/// The process's popup-menu defaults: no menu animation or fading, combo boxes and tool tips
/// without effects, so that menus open at once inside the screen's work area.
void SetUIDefaultFlags();

} // namespace kvx::nmZTUI
