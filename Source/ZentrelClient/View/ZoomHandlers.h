#pragma once
// The zoom and overview commands of the main chart view as handler objects of its keeper. Each
// closes the active in-place editor before the geometry under it changes, and keeps nothing
// between calls:
//   CZoomStepHandler     one step of the zoom table in or out; enabled while the step stays
//                        within the view's limits
//   CFitToWindowHandler  the fit mode (nothing when it is on already); checked while it is on
//   COverviewHandler     shows the overview window when it is hidden, hides it when shown;
//                        checked while it is shown

#include "Sharvel/View/Handler.h"

namespace kvx {

class CZoomStepHandler final : public nmHandler::IHandler
{
public:
    enum EDirection { eIn, eOut };
    explicit CZoomStepHandler(EDirection direction)
        : m_direction(direction)
    {}
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;

private:
    EDirection m_direction;
};

class CFitToWindowHandler final : public nmHandler::IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

class COverviewHandler final : public nmHandler::IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

} // namespace kvx
