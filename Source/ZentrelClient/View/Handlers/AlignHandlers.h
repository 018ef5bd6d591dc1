#pragma once
// The chart window's six commands that align the selected floating objects and free-form boxes
// on their left edges, horizontal centres, right edges, top edges, vertical middles or bottom
// edges (kinds 1 to 6 of CFloatingObjectMover), one step "Align floating objects" each,
// offered while at least two such elements that are not line labels are selected on a chart
// that takes changes.

#include "Sharvel/View/Handler.h"

namespace kvx::nmHandler {

template <int Kind>
class CAlignFreeObjectHandlerBase final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

extern template class CAlignFreeObjectHandlerBase<1>;
extern template class CAlignFreeObjectHandlerBase<2>;
extern template class CAlignFreeObjectHandlerBase<3>;
extern template class CAlignFreeObjectHandlerBase<4>;
extern template class CAlignFreeObjectHandlerBase<5>;
extern template class CAlignFreeObjectHandlerBase<6>;

} // namespace kvx::nmHandler
