#include "Corvalin/TrackInfo/TrackInfoKinds.h"

#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Corvalin/Tracking/TrackInfoMaker.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"

#include <new>

namespace nmTrack {

bool CAddTrackInfo::MakeDescription(XPtr<IHumanInfo> *out, int role, kvx::XChPerson *person,
                                    kvx::XChPosition *box)
{
    return makeDescription(out, person, box, role != irSubject);
}

bool CAddTrackInfo::IsDescriptionCurrent(IHumanInfo *cached, int role, kvx::XChPerson *person,
                                         kvx::XChPosition *box)
{
    return isDescriptionCurrent(cached, person, box, role != irSubject);
}

bool CAssignTrackInfo::GetRoleObjects(int role, XPtr<kvx::XChPerson> *person,
                                      XPtr<kvx::XChPosition> *box)
{
    if (role != irSubject)
        return CTrackInfo::GetRoleObjects(role, person, box);
    auto *foundPerson = dynamic_cast<kvx::XChPerson *>(GetObject(ioPerson));
    auto *foundBox = dynamic_cast<kvx::XChPosition *>(GetObject(ioBox));
    if (person)
        *person = XPtr<kvx::XChPerson>(foundPerson);
    if (box)
        *box = XPtr<kvx::XChPosition>(foundBox);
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
    kvx::XChPerson *person = kvx::track_info_model::PersonOfBox(box);
    return person ? kvx::track_info_model::IdOf(person) : -1;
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
