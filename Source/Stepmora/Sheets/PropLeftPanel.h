#pragma once
// CPropLeftPanel: the live sample beside the pages of a format sheet (the shared sample
// panel): the active page paints its current values (CXBasePropPage's drawSample) on the
// base colour, repainted whenever a page changes a value.

#include "Widgora/Misc/SamplePanel.h"

namespace kvx {

class CXNewPropSheet;

class CPropLeftPanel final : public CSamplePanel
{
public:
    CPropLeftPanel(CXNewPropSheet &sheet, QWidget *parent);
};

} // namespace kvx
