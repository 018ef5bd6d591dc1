#include "Corvalin/Position/PositionConnectors.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChConnector.h"

#include <vector>

namespace kvx {

namespace position_connectors {

std::uint8_t bitOf(int id)
{
    return id >= 0 && id < CPositionConnectors::count ? std::uint8_t(1u << id) : 0;
}

bool isLive(const CDataUnknown &object)
{
    return (object.GetState() & dsAttached) && !(object.GetState() & dsDeleted);
}

/// While the project tracks its changes every connector is made by a record of its own: the
/// tracked history and its stored form hold one for each.
bool tracksChanges(CPosition &box)
{
    CProjectServices *project = ProjectOf(&box);
    return project && project->Steps().IsTrackingOn();
}

/// Where the box keeps what layouts wrote into an implied connector (m_connectorsLaidOut):
/// the hidden flag of ids 0 to 3, then the second arrow of id 1.
constexpr int hiddenKept = 4;
constexpr std::uint8_t arrow2Bit = 1u << hiddenKept;
constexpr int arrow2Id = 1;
/// The second arrow's bit of a connector's arrow flags (XChConnector::GetArrowFlags).
constexpr int arrow2Flag = 0x8;

std::uint8_t hiddenBitOf(int id)
{
    return id >= 0 && id < hiddenKept ? std::uint8_t(1u << id) : 0;
}

std::uint8_t laidOutBitsOf(int id)
{
    return std::uint8_t(hiddenBitOf(id) | (id == arrow2Id ? arrow2Bit : 0));
}

} // namespace position_connectors

using namespace position_connectors;

void CPositionConnectors::applyLaidOut(std::uint8_t laidOut, int id, CDataUnknown &fresh)
{
    if (!(laidOut & laidOutBitsOf(id)))
        return;
    auto *connector =
        CachedCast<XChConnector>(static_cast<XObj *>(static_cast<XDataUnknown *>(&fresh)));
    if (!connector)
        return;
    if (laidOut & hiddenBitOf(id))
        connector->SetHidden(true);
    if (id == arrow2Id && (laidOut & arrow2Bit))
        connector->SetArrow2(true);
}

void CPositionConnectors::forgetLaidOut(CPosition &box, int id)
{
    box.m_connectorsLaidOut = box.m_connectorsLaidOut & ~laidOutBitsOf(id);
}

XPtr<CDataUnknown> CPositionConnectors::freshConnector(CPosition &box, int id)
{
    XPtr<CDataUnknown> fresh;
    if (!CDataHolder::CreateByClass(&box, ciConnector, id, &fresh) || !fresh)
        return {};
    applyLaidOut(box.m_connectorsLaidOut, id, *fresh);
    return fresh;
}

int CPositionConnectors::MakeFor(CPosition &box)
{
    CDataFactory *factory = model_services::FactoryOf(&box);
    if (!factory || factory->IsReadingRecords() || box.IsReplaying())
        return 0;
    const bool implied = !tracksChanges(box);
    int made = 0;
    for (int id = 0; id < count; ++id) {
        if (box.m_parts.Find(ciConnector, id) || (box.m_connectorsImplied & bitOf(id)))
            continue;
        if (implied) {
            box.m_connectorsImplied = box.m_connectorsImplied | bitOf(id);
            forgetLaidOut(box, id);
            box.m_connectorsUnrecorded = 1;
            ++made;
        } else if (factory->CreateObject(&box, ciConnector, id, nullptr)) {
            ++made;
        }
    }
    return made;
}

int CPositionConnectors::ImpliedCount(const CPosition &box)
{
    int implied = 0;
    for (int id = 0; id < count; ++id)
        implied += (box.m_connectorsImplied & bitOf(id)) ? 1 : 0;
    return implied;
}

bool CPositionConnectors::HoldsImplied(const CPosition &box, int id)
{
    return (box.m_connectorsImplied & bitOf(id)) != 0;
}

bool CPositionConnectors::Implies(const CPosition &box, int id)
{
    return (box.m_connectorsImplied & bitOf(id)) && isLive(box);
}

int CPositionConnectors::CountOf(const CPosition &box)
{
    int held = 0;
    box.m_parts.ForEach(ciConnector, [&held](CDataUnknown *) { ++held; });
    return held + ImpliedCount(box);
}

CDataUnknown *CPositionConnectors::Materialise(CPosition &box, int id)
{
    const std::uint8_t bit = bitOf(id);
    if (!(box.m_connectorsImplied & bit) || !isLive(box))
        return nullptr;
    CDataFactory *factory = model_services::FactoryOf(&box);
    if (!factory)
        return nullptr;
    // The bit goes first: the factory looks for the connector before it makes one. What a
    // layout wrote into it is read first too: the connector's joining forgets it.
    const std::uint8_t laidOut = box.m_connectorsLaidOut;
    box.m_connectorsImplied = box.m_connectorsImplied & ~bit;
    XPtr<CDataUnknown> made = factory->GetChild(&box, ciConnector, id, true);
    if (!made)
        return nullptr;
    made->TakeMarkOf(box); // a connector made during a stamped pass is marked as its box is
    applyLaidOut(laidOut, id, *made);
    forgetLaidOut(box, id);
    return made.Get(); // the box holds it
}

bool CPositionConnectors::ImpliedHidden(const CPosition &box, int id)
{
    return (box.m_connectorsLaidOut & hiddenBitOf(id)) != 0;
}

int CPositionConnectors::ImpliedArrowFlags(const CPosition &box, int id)
{
    return id == arrow2Id && (box.m_connectorsLaidOut & arrow2Bit) ? arrow2Flag : 0;
}

bool CPositionConnectors::KeepImpliedHidden(CPosition &box, int id, bool hidden)
{
    // A new connector may be hidden (it starts hideable).
    const std::uint8_t bit = hiddenBitOf(id);
    if (!bit)
        return !hidden;
    box.m_connectorsLaidOut =
        hidden ? (box.m_connectorsLaidOut | bit) : (box.m_connectorsLaidOut & ~bit);
    return true;
}

bool CPositionConnectors::KeepImpliedArrow(CPosition &box, int id, bool first, bool shown)
{
    if (first || id != arrow2Id)
        return !shown; // a new connector shows no arrow
    box.m_connectorsLaidOut =
        shown ? (box.m_connectorsLaidOut | arrow2Bit) : (box.m_connectorsLaidOut & ~arrow2Bit);
    return true;
}

CDataUnknown *CPositionConnectors::Made(const CPosition &box, int id)
{
    return box.m_parts.Find(ciConnector, id);
}

bool CPositionConnectors::GetProp(CPosition &box, int id, XProperty *property, bool mode)
{
    if (Implies(box, id)) {
        XPtr<CDataUnknown> fresh = freshConnector(box, id);
        return fresh && fresh->GetProp(property, mode);
    }
    XPtr<XObj> connector;
    CDataUnknown *data = nullptr;
    return box.FindConnector(id, &connector) && connector && (data = connector->AsDataUnknown()) &&
           data->GetProp(property, mode);
}

void CPositionConnectors::Joined(CPosition &box, int id)
{
    box.m_connectorsImplied = box.m_connectorsImplied & ~bitOf(id);
    forgetLaidOut(box, id);
}

void CPositionConnectors::MaterialiseAll(CPosition &box)
{
    for (int id = 0; id < count && box.m_connectorsImplied; ++id) {
        if (box.m_connectorsImplied & bitOf(id))
            Materialise(box, id);
    }
}

void CPositionConnectors::WriteTo(CPosition &box, XAction &action)
{
    const bool liveWalk = CDataUnknown::IsLiveObjectWalk(action);
    // A walk that passes over the objects made for it meets the connectors made already only.
    auto *walk = liveWalk ? nullptr : CrossCastOf<XHeldValuesWalk>(action);
    // A copy whose boxes get connectors of their own takes an implied connector as a new
    // one: one holding what a layout wrote meets it as its object. A writer is handed a
    // fresh connector holding those flags, never the new one a walk would take instead.
    if (walk && box.m_connectorsLaidOut && walk->PassesImpliedConnectors() &&
        !walk->PassesTableValues()) {
        for (int id = 0; id < count; ++id) {
            if ((box.m_connectorsImplied & bitOf(id)) &&
                (box.m_connectorsLaidOut & laidOutBitsOf(id)))
                Materialise(box, id);
        }
    }
    if (liveWalk || !box.m_connectorsImplied || (walk && walk->PassesImpliedConnectors())) {
        box.m_parts.ForEach(ciConnector, [&action](CDataUnknown *part) {
            action.OnChild(static_cast<XDataUnknown *>(part));
        });
        return;
    }
    // Made and implied ids interleave once some were asked for: in the order of the ids.
    int next = 0; // the first implied id not handed out yet
    const auto handImpliedBelow = [&box, &action, walk, &next](int end) {
        for (; next < count && next < end; ++next) {
            if (!(box.m_connectorsImplied & bitOf(next)))
                continue;
            if (walk && !(box.m_connectorsLaidOut & laidOutBitsOf(next)) &&
                walk->WritesImpliedConnector(box, next))
                continue;
            if (XPtr<CDataUnknown> fresh = freshConnector(box, next))
                action.OnChild(static_cast<XDataUnknown *>(fresh.Get()));
        }
    };
    box.m_parts.ForEach(ciConnector, [&](CDataUnknown *part) {
        handImpliedBelow(part->GetId());
        action.OnChild(static_cast<XDataUnknown *>(part));
    });
    handImpliedBelow(count);
}

void CPositionConnectors::LeaveReplayed(CPosition &box)
{
    if (!box.m_connectorsUnrecorded)
        return;
    CDataFactory *factory = model_services::FactoryOf(&box);
    if (!factory)
        return;
    // Every connector the box holds now came with it: those made since by a step of their
    // own were taken back by that step's undo before this one.
    std::vector<XPtr<CDataUnknown>> leaving;
    leaving.reserve(count);
    box.m_parts.ForEach(ciConnector,
                        [&leaving](CDataUnknown *part) { leaving.emplace_back(part); });
    for (const XPtr<CDataUnknown> &connector : leaving) {
        factory->DetachObject(connector.Get());
        box.m_parts.Remove(connector.Get()); // a connector that did not take itself out
    }
    // An implied connector leaves as an object made for the step's list of deleted objects,
    // never attached: the redo attaches it, as it attaches the others. Where nobody is told
    // of a deleted connector at once, the box keeps implying it while it is away and the list
    // makes the object only when it is asked for (an undo of a large step mostly lists none).
    const bool toldAtOnce = !factory->IsQuiet() && CDataFactory::WatchesDeletionOf(ciConnector);
    if (box.m_connectorsImplied && !toldAtOnce) {
        const int implied = ImpliedCount(box);
        box.rare().leftImplied = box.m_connectorsImplied;
        box.m_connectorsImplied = 0;
        if (!factory->IsRecordingOff())
            factory->NotifyDeletedLater(&box, ciConnector, implied, &CPositionConnectors::listLeft);
    }
    const std::size_t made = leaving.size();
    for (int id = 0; id < count && box.m_connectorsImplied; ++id) {
        if (!(box.m_connectorsImplied & bitOf(id)))
            continue;
        box.m_connectorsImplied = box.m_connectorsImplied & ~bitOf(id);
        XPtr<CDataUnknown> fresh = freshConnector(box, id);
        forgetLaidOut(box, id);
        if (fresh)
            leaving.push_back(std::move(fresh));
    }
    for (std::size_t at = made; at < leaving.size(); ++at) {
        if (!factory->IsQuiet())
            factory->AnnounceDeleted(leaving[at].Get());
        if (!factory->IsRecordingOff())
            factory->NotifyDeletedUnfiled(leaving[at].Get()); // made above: never reported
    }
    if (leaving.empty())
        return;
    std::vector<XPtr<CDataUnknown>> &kept = box.rare().keptConnectors;
    if (kept.empty())
        kept = std::move(leaving);
    else
        kept.insert(kept.end(), leaving.begin(), leaving.end());
}

bool CPositionConnectors::LeaveDeleted(CPosition &box)
{
    if (!box.m_connectorsImplied)
        return true;
    // A deletion announces none of the box's parts (made or not), so a watcher misses nothing.
    CDataFactory *factory = model_services::FactoryOf(&box);
    if (!factory || tracksChanges(box))
        return false;
    const int implied = ImpliedCount(box);
    box.rare().leftImplied = box.rare().leftImplied | box.m_connectorsImplied;
    box.m_connectorsImplied = 0;
    box.m_connectorsUnrecorded = 1; // (set when it implied them) the redo takes them so
    if (!factory->IsRecordingOff())
        factory->NotifyDeletedLater(&box, ciConnector, implied, &CPositionConnectors::listLeft);
    return true;
}

void CPositionConnectors::listLeft(CDataUnknown *holder, std::vector<XPtr<CDataUnknown>> &out)
{
    auto *box = ExactCast<CPosition>(holder);
    // A box back already implies them again (ReturnReplayed): none of them left.
    if (!box || !box->m_rare || !box->m_rare->leftImplied)
        return;
    const std::size_t first = out.size();
    const std::uint8_t left = box->m_rare->leftImplied;
    box->m_rare->leftImplied = 0;
    for (int id = 0; id < count; ++id) {
        if (!(left & bitOf(id)))
            continue;
        XPtr<CDataUnknown> fresh = freshConnector(*box, id);
        forgetLaidOut(*box, id);
        if (fresh)
            out.push_back(std::move(fresh));
    }
    std::vector<XPtr<CDataUnknown>> &kept = box->m_rare->keptConnectors;
    kept.insert(kept.end(), out.begin() + std::ptrdiff_t(first), out.end());
}

void CPositionConnectors::ReturnReplayed(CPosition &box)
{
    if (box.m_rare && box.m_rare->leftImplied) {
        box.m_connectorsImplied = box.m_connectorsImplied | box.m_rare->leftImplied;
        box.m_rare->leftImplied = 0;
    }
    if (!box.m_rare || box.m_rare->keptConnectors.empty())
        return;
    CDataFactory *factory = model_services::FactoryOf(&box);
    std::vector<XPtr<CDataUnknown>> returning = std::move(box.m_rare->keptConnectors);
    box.m_rare->keptConnectors.clear();
    if (!factory)
        return;
    for (const XPtr<CDataUnknown> &connector : returning) {
        if (connector->IsDeleted() && !box.m_parts.Find(ciConnector, connector->GetId()))
            factory->AttachObject(connector.Get());
    }
}

} // namespace kvx
