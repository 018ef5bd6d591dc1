#pragma once
// CBSLeftPanel: the sample beside the background sheet's pages (the shared sample panel):
// inside its frame the active page's sample, or without one the sheet's edited value as the
// chart paints a box's background.

#include "Widgora/Misc/SamplePanel.h"

namespace kvx {

class CBackgroundSheet;

class CBSLeftPanel final : public CSamplePanel
{
public:
    CBSLeftPanel(CBackgroundSheet &sheet, QWidget *parent);
};

} // namespace kvx
