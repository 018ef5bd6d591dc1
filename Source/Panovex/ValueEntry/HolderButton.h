#pragma once
// CHolderButton: what a data holder needs to know of the bar button whose drop-down list it
// sizes: the bar's font, whether the button is a text field with a drop-down list, and the
// drop-down's width and greatest height that the frame set for it.

#include <QtGui/QFont>

namespace kvx::nmZTUI::ToolBar {

struct CHolderButton
{
    QFont barFont;
    bool textField = false;
    int dropDownWidth = 0;
    int maxDropDownHeight = 0;
};

} // namespace kvx::nmZTUI::ToolBar
