// The current hierarchy: the project remembers the hierarchy the user works in and the place
// in it. A hierarchy makes itself current, moves the place while it is current, and gives the
// project up when it is detached, in a way that undo brings back.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

namespace hierarchy_current {

/// What a change of the current hierarchy replaces and brings.
struct CurrentChange
{
    XPtr<CDataUnknown> previous;
    XVariant previousPlace;
    XVariant place;
    bool hasPlace = false;
};

/// The undo record of a change of the current hierarchy to `object`: recorded (1024, `data`
/// the new place or null), undone (1), redone (2), freed (0).
std::intptr_t changeHook(int code, CDataUnknown *object, std::int32_t, std::intptr_t data)
{
    CProjectServices *project = ProjectOf(object);
    auto *change = reinterpret_cast<CurrentChange *>(data);
    switch (code) {
    case 1024: {
        if (!project)
            return 0;
        const auto *place = reinterpret_cast<const XVariant *>(data);
        auto *made = new CurrentChange;
        made->previous = XPtr<CDataUnknown>(project->Document().CurrentHierarchy());
        made->previousPlace = project->Document().CurrentPlace();
        made->hasPlace = place != nullptr;
        if (place)
            made->place = *place;
        return reinterpret_cast<std::intptr_t>(made);
    }
    case 1:
        if (project && change)
            project->Document().SetCurrentHierarchy(change->previous.Get(), &change->previousPlace);
        return 0;
    case 2:
        if (project && change)
            project->Document().SetCurrentHierarchy(object,
                                                    change->hasPlace ? &change->place : nullptr);
        return 0;
    case 0:
        delete change;
        return 0;
    default:
        return 0;
    }
}

} // namespace hierarchy_current

bool CHierarchy::IsCurrent()
{
    CProjectServices *project = ProjectOf(this);
    CDataUnknown *current = project ? project->Document().CurrentHierarchy() : nullptr;
    return current && current->GetKey64() == GetKey64();
}

void CHierarchy::MakeCurrent(const XVariant *place)
{
    if (IsCurrent())
        return;
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return;
    // One recorded step of its own, whose undo gives the project back the hierarchy and place
    // it worked in before.
    if (model_services::IsReplayingHistory(this)) {
        project->Document().SetCurrentHierarchy(this, place);
        return;
    }
    project->Steps().OpenStep(0, 0, true);
    project->Factory().RecordCallbackFront(this, 0, &hierarchy_current::changeHook,
                                           reinterpret_cast<std::intptr_t>(place));
    project->Document().SetCurrentHierarchy(this, place);
    project->Steps().CloseStep(0, false);
}

bool CHierarchy::SetCurrentPlace(const XVariant *place)
{
    if (!place || !IsCurrent())
        return false;
    ProjectOf(this)->Document().SetCurrentHierarchy(this, place);
    return true;
}

std::intptr_t CHierarchy::CurrentHook(int code, CDataUnknown *object, std::int32_t,
                                      std::intptr_t data)
{
    auto *hierarchy = object ? object->AsHierarchy() : nullptr;
    CProjectServices *project = ProjectOf(object);
    switch (code) {
    case hookCapture:
        return project ? reinterpret_cast<std::intptr_t>(
                             new XVariant(project->Document().CurrentPlace()))
                       : 0;
    case hookRestore:
        if (hierarchy)
            hierarchy->MakeCurrent(reinterpret_cast<const XVariant *>(data));
        return 0;
    case hookFree:
        delete reinterpret_cast<XVariant *>(data);
        return 0;
    case hookClear:
        if (project)
            project->Document().SetCurrentHierarchy(nullptr, nullptr);
        return 0;
    default:
        return 0;
    }
}

void CHierarchy::leaveCurrent()
{
    if (!IsCurrent())
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordCallbackFront(this, 0, &CHierarchy::CurrentHook, 0);
    CurrentHook(hookClear, this, 0, 0);
}

} // namespace kvx
