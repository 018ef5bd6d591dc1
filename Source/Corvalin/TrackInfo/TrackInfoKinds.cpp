#include "Corvalin/TrackInfo/TrackInfoKinds.h"

#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Corvalin/Tracking/TrackInfoMaker.h"

#include <new>

namespace nmTrack {

bool CAddTrackInfo::MakeDescription(XPtr<IHumanInfo> *out, int role, kvx::CPerson *person,
                                    kvx::CPosition *box)
{
    return makeDescription(out, person, box, role != irSubject);
}

bool CAddTrackInfo::IsDescriptionCurrent(IHumanInfo *cached, int role, kvx::CPerson *person,
                                         kvx::CPosition *box)
{
    return isDescriptionCurrent(cached, person, box, role != irSubject);
}

bool CAssignTrackInfo::GetRoleObjects(int role, XPtr<kvx::CPerson> *person,
                                      XPtr<kvx::CPosition> *box)
{
    if (role != irSubject)
        return CTrackInfo::GetRoleObjects(role, person, box);
    kvx::CPerson *foundPerson = Person();
    kvx::CPosition *foundBox = BoxOf(ioBox);
    if (person)
        *person = XPtr<kvx::CPerson>(foundPerson);
    if (box)
        *box = XPtr<kvx::CPosition>(foundBox);
    return foundPerson || foundBox;
}

bool CreateTrackInfo(XPtr<ICaster> *out, kvx::CTracking *tracking, std::uint16_t flags,
                     const kvx::CChangeMap &changes)
{
    if (!out)
        return false;
    XPtr<CTrackInfo> made;
    switch (flags & 7) {
    case 2:
        made.Assign(new (std::nothrow) CAddTrackInfo(tracking));
        break;
    case 4:
        made.Assign(new (std::nothrow) CDelTrackInfo(tracking));
        break;
    case 5:
        made.Assign(new (std::nothrow) CAssignTrackInfo(tracking));
        break;
    default:
        made.Assign(new (std::nothrow) CTrackInfo(tracking));
        break;
    }
    if (!made)
        return false;
    made->Build(flags, changes);
    *out = XPtr<ICaster>(static_cast<ICaster *>(made.Get()));
    return *out != nullptr;
}

namespace {
/// The person `box` shows now (the tracking asks it of an assignment it may roll back).
int trackInfoBoxPersonId(kvx::XChPosition *box)
{
    kvx::CPerson *person = kvx::track_info_model::PersonOfBox(kvx::CPosition::Of(box));
    return person ? person->GetId() : -1;
}

/// Items describe their changes through this maker once the engine is loaded.
const struct CTrackInfoRegistration
{
    CTrackInfoRegistration()
    {
        kvx::track_info::RegisterMaker(&CreateTrackInfo);
        kvx::track_info::RegisterBoxPerson(&trackInfoBoxPersonId);
    }
} g_trackInfoRegistration;
} // namespace

} // namespace nmTrack
