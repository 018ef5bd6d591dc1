#include "Corvalin/Model/UseGuard.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"

namespace kvx {

namespace {

// Only the recording factory notes arrivals and departures; a plain holder at the top of a
// tree (as in model tools that keep no undo) notes nothing.
CDataFactory *recordingFactoryOf(CDataUnknown *object)
{
    return model_services::FactoryOf(object);
}

} // namespace

void CDataUseGuard::Pin(CDataUnknown *object)
{
    Unpin();
    if (!object)
        return;
    object->pinAdd(1);
    m_object = object;
}

void CDataUseGuard::Pin(CDataUnknown *object, bool noteDetaching)
{
    Pin(object);
    if (!noteDetaching || !m_object)
        return;
    if (CDataFactory *factory = recordingFactoryOf(m_object))
        factory->NoteDetaching(m_object);
}

void CDataUseGuard::Unpin()
{
    CDataUnknown *const object = m_object;
    if (!object)
        return;
    m_object = nullptr;
    object->pinAdd(-1);
}

void CDataUseGuard::UnpinNoted()
{
    if (!m_object)
        return;
    if (CDataFactory *factory = recordingFactoryOf(m_object))
        factory->NoteAttached(m_object);
    Unpin();
}

} // namespace kvx
