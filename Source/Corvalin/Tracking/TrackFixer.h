#pragma once

// The fix-ups that run around the replay of a tracked doing (undo, redo, reject): a fixer is
// made for the doing before its step plays and ends when the replay ends. The fix-ups of
// co-managers and deleted objects live above the tracking and register their maker here;
// without one a replay runs without fix-ups.

#include <cstdint>
#include <memory>

namespace kvx {

class CDataUnknown;
class CTrackDoing;
class CTrackItem;

class ITrackFixer
{
public:
    virtual ~ITrackFixer() = default;
};

namespace track_fixer {

/// Modes of a fixer: 0 for a backward replay (undo, reject), 1 for a forward one (redo).
enum EFixerMode : int {
    fmBackward = 0,
    fmForward = 1,
};

using MakerFn = std::unique_ptr<ITrackFixer> (*)(CTrackDoing &doing, int mode);
/// Sets the maker; answers the one it replaces (a test puts it back).
MakerFn RegisterMaker(MakerFn maker);
/// A fixer for `doing`; null when no maker is registered or it makes none.
std::unique_ptr<ITrackFixer> Make(CTrackDoing &doing, int mode);

/// The fix-ups of an item being rejected: made before its doings are played back (their
/// preparing steps run then), ended after the item is deleted (their finishing steps).
using RejectFixupsFn = std::unique_ptr<ITrackFixer> (*)(CTrackItem &item);
/// Sets the maker; answers the one it replaces.
RejectFixupsFn RegisterRejectFixups(RejectFixupsFn maker);
/// The fix-ups for `item`; null when no maker is registered or there is nothing to fix.
std::unique_ptr<ITrackFixer> MakeRejectFixups(CTrackItem &item);

/// The fixer of a kind (1 removal, 2 move) for `box` under `manager` with a kept branch
/// style, in a mode; `box` may be null and be given later (IFixedOperation::Apply). Used by
/// the resurrection of deleted boxes; null when no maker is registered or it makes none.
using BoxFixerFn = std::unique_ptr<ITrackFixer> (*)(int kind, std::int32_t style,
                                                    CDataUnknown *manager, CDataUnknown *box,
                                                    int mode);
/// Sets the maker; answers the one it replaces.
BoxFixerFn RegisterBoxFixer(BoxFixerFn maker);
std::unique_ptr<ITrackFixer> MakeBoxFixer(int kind, std::int32_t style, CDataUnknown *manager,
                                          CDataUnknown *box, int mode);

/// Ends the co-manager arrangement of `box` in every chart of its hierarchy, as a change of
/// the open step: the co-managed box with the record id `stayingId` takes the co-manager box's
/// place and subordinates (-1: `box` itself takes them). Used by the reject fix-ups; answers
/// whether the arrangement was ended (false when no maker is registered or `box` has none).
using GroupEndFn = bool (*)(CDataUnknown *box, int stayingId);
/// Sets the maker; answers the one it replaces.
GroupEndFn RegisterGroupEnd(GroupEndFn fn);
bool EndCoManagerGroup(CDataUnknown *box, int stayingId);

} // namespace track_fixer
} // namespace kvx
