#pragma once
// The chart window's commands that change the stacking order of the selected floating objects,
// one step "Change order" of the document's chart model each, offered while the selection holds
// a drawing other than line labels alone on a chart that takes changes:
//   CMoveFreeObjectHandler<true, false>   Bring to Front
//   CMoveFreeObjectHandler<false, false>  Send to Back
//   CMoveFreeObjectHandler<true, true>    Bring Forward: each object past its own successor
//   CMoveFreeObjectHandler<false, true>   Send Backward: each object before its predecessor
// The stacking order is the chart's list of floating objects (the master page's list while the
// window shows the master page): later objects are drawn over earlier ones.

#include "Sharvel/View/Handler.h"

namespace kvx {

class CZTController;

namespace nmHandler {

/// Whether the order commands may act through `controller` (the view's current tool).
bool CanMoveFreeObjects(CZTController *controller);
/// Moves the selected floating objects of `controller`'s view `forward` (else backward), by one
/// step past their neighbours or (`oneStep` clear) to the end of the stacking order.
void MoveFreeObjects(CZTController *controller, bool forward, bool oneStep);

template <bool Forward, bool OneStep>
class CMoveFreeObjectHandler final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

extern template class CMoveFreeObjectHandler<false, true>;
extern template class CMoveFreeObjectHandler<true, true>;
extern template class CMoveFreeObjectHandler<true, false>;
extern template class CMoveFreeObjectHandler<false, false>;

} // namespace nmHandler
} // namespace kvx
