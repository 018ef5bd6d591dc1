#pragma once

// The change descriptions of additions, deletions and assignments, and the factory that picks
// the description class by the item's kind.

#include "Corvalin/TrackInfo/TrackInfo.h"

namespace nmTrack {

/// An added box or person: the subject is described alone, the others with their persons.
class CAddTrackInfo : public CTrackInfo
{
public:
    using CTrackInfo::CTrackInfo;
    IAddInfo *AsAddInfo() override { return this; }
    bool MakeDescription(XPtr<IHumanInfo> *out, int role, kvx::CPerson *person,
                         kvx::CPosition *box) override;
    bool IsDescriptionCurrent(IHumanInfo *cached, int role, kvx::CPerson *person,
                              kvx::CPosition *box) override;
};

/// A deleted box or person: described like an addition.
class CDelTrackInfo final : public CAddTrackInfo
{
public:
    using CAddTrackInfo::CAddTrackInfo;
    IAddInfo *AsAddInfo() override { return nullptr; }
    IDelInfo *AsDelInfo() override { return this; }
};

/// A person assigned to a box or taken out of it: the subject is the person with the box.
class CAssignTrackInfo final : public CTrackInfo
{
public:
    using CTrackInfo::CTrackInfo;
    IAssignInfo *AsAssignInfo() override { return this; }
    bool GetRoleObjects(int role, XPtr<kvx::CPerson> *person, XPtr<kvx::CPosition> *box) override;
};

/// The description of an item of kind word `flags` that changed `changes`, as its caster,
/// into `out`; false, nothing made, for a null `out`.
bool CreateTrackInfo(XPtr<ICaster> *out, kvx::CTracking *tracking, std::uint16_t flags,
                     const kvx::CChangeMap &changes);

} // namespace nmTrack
