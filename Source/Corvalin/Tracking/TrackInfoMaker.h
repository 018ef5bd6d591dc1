#pragma once

// The maker of the description record of a track item. The descriptions read boxes, persons,
// field values and drawings, which live above the tracking; they register their maker here
// when the engine loads, and a track item asks through it.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace nmTrack {
class ICaster;
}

namespace kvx {

class CChangeMap;
class XChPosition;
class CTracking;

/// Makes the record of an item of kind word `flags` that changed `changes`, in the project of
/// `tracking`; answers whether `out` holds it.
using TrackInfoMakerFn = bool (*)(XPtr<nmTrack::ICaster> *out, CTracking *tracking,
                                  std::uint16_t flags, const CChangeMap &changes);

namespace track_info {
/// Sets the maker (null: none; items then have no description).
void RegisterMaker(TrackInfoMakerFn maker);
TrackInfoMakerFn Maker();

/// The object id of the person `box` shows now: -1 when it shows none, -2 without a box.
using BoxPersonFn = int (*)(XChPosition *box);
/// Sets the person query (null: none; every box then counts as showing nobody).
void RegisterBoxPerson(BoxPersonFn query);
int BoxPersonId(XChPosition *box);
} // namespace track_info

} // namespace kvx
