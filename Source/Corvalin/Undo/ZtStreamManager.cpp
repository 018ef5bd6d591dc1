#include "Corvalin/Undo/ZtStreamManager.h"

#include <algorithm>
#include <new>

namespace nmStream {

namespace {
// Streams passed over by more acquisitions than this are destroyed at the next purge; a purge
// runs once this many acquisitions (plus one) have passed.
constexpr int idleLimit = 10;
} // namespace

CZtStreamManager::~CZtStreamManager()
{
    for (Entry &entry : m_entries) {
        if (entry.inUse)
            entry.stream->Orphan();
        else
            delete entry.stream;
    }
    m_entries.clear();
}

std::size_t CZtStreamManager::FreeCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.inUse; }));
}

bool CZtStreamManager::AcquireStream(IZtStream **out)
{
    if (!out)
        return false;
    *out = nullptr;
    CZtStream *taken = nullptr;
    for (Entry &entry : m_entries) {
        if (entry.inUse)
            continue;
        if (!taken) {
            taken = entry.stream;
            entry.inUse = true;
            entry.idle = 0;
        } else {
            ++entry.idle;
        }
    }
    if (!taken) {
        taken = new (std::nothrow) CZtStream(this);
        if (!taken)
            return false;
        try {
            m_entries.push_back({taken, 0, true});
        } catch (const std::bad_alloc &) {
            delete taken;
            return false;
        }
    }
    if (taken->AddRef() == 0) {
        ReleaseStream(taken);
        return false;
    }
    *out = taken;
    if (m_acquisitions > idleLimit) {
        purge();
        m_acquisitions = 0;
    }
    ++m_acquisitions;
    return true;
}

void CZtStreamManager::ReleaseStream(CZtStream *stream)
{
    for (Entry &entry : m_entries) {
        if (entry.stream == stream) {
            entry.inUse = false;
            entry.idle = 0;
            return;
        }
    }
}

void CZtStreamManager::purge()
{
    std::erase_if(m_entries, [](const Entry &entry) {
        if (entry.inUse || entry.idle <= idleLimit)
            return false;
        delete entry.stream;
        return true;
    });
}

CZtStreamManager &GetStreamManager()
{
    thread_local CZtStreamManager manager;
    return manager;
}

CStreamHold AcquirePooledStream()
{
    IZtStream *stream = nullptr;
    if (!GetStreamManager().AcquireStream(&stream))
        return CStreamHold();
    return CStreamHold(stream);
}

} // namespace nmStream
