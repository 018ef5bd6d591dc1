#include "Corvalin/Model/UseGuard.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"

namespace kvx {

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
    // Only the recording factory notes departures; a plain holder at the top of a tree (as in
    // model tools that keep no undo) notes nothing.
    model_services::NoteDetaching(m_object);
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
    model_services::NoteAttached(m_object);
    Unpin();
}

} // namespace kvx
