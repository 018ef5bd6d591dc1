#pragma once
// The initialisers that also turn commands of their bar into combo boxes: the zoom bar (the
// zoom box, editable, 70 wide, and a second box, chosen only, 80 wide) and the groups bar (the
// groups box, chosen only, 100 wide). A command the profile does not hold is left alone.

#include "Sharvel/Bars/ToolBarInit.h"

namespace kvx::nmZTUI::DataFilling {

class CInitZoomToolbar : public CToolBarInit
{
public:
    static constexpr int kZoomWidth = 70;
    static constexpr int kSecondWidth = 80;

    CInitZoomToolbar(IUIToolButtonInfo *info, EToolBarType type, unsigned zoomCommandId,
                     unsigned secondCommandId);
    void operator()(ToolBar::CZTExtToolBar *bar) override;

private:
    unsigned m_nZoomCommandId;
    unsigned m_nSecondCommandId;
};

class CInitGroupsToolbar : public CToolBarInit
{
public:
    static constexpr int kGroupsWidth = 100;

    CInitGroupsToolbar(IUIToolButtonInfo *info, EToolBarType type, unsigned groupsCommandId);
    void operator()(ToolBar::CZTExtToolBar *bar) override;

private:
    unsigned m_nGroupsCommandId;
};

} // namespace kvx::nmZTUI::DataFilling
