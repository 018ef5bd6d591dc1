#pragma once
// The chart window's track-changes commands, carried out by the track changes panel through
// its face ITrackChangesCommands: CTrackChangesCommonHandler<9> switches tracking on or off
// (checked while it is on), <5> accepts all changes, <7> rejects them all. Without the panel
// the three are disabled and unchecked.

#include "Sharvel/View/Handler.h"

namespace kvx {

class ITrackChangesCommands;

namespace nmHandler {

/// The track changes panel's face for `view`'s application; none.
ITrackChangesCommands *TrackChangesPanel(CZentrelViewBase *view);

template <int Command>
class CTrackChangesCommonHandler final : public IHandler
{
public:
    void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) override;
    void Execute(CZentrelViewBase *view) override;
};

extern template class CTrackChangesCommonHandler<9>;
extern template class CTrackChangesCommonHandler<5>;
extern template class CTrackChangesCommonHandler<7>;

} // namespace nmHandler
} // namespace kvx
