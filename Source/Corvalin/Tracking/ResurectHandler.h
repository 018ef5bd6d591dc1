#pragma once

// CResurectHandler: told about each object the load replay brings back from a doing's
// information; it holds one reference on each until it ends (after that doing), so that the
// replay of the doing's step finds them alive.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/TrackInformation.h"

#include <vector>

namespace kvx {

class CResurectHandler final : public ITrackResurrectHandler
{
public:
    void OnResurrected(CDataUnknown *object) override
    {
        if (object)
            m_objects.emplace_back(object);
    }
    const std::vector<XPtr<CDataUnknown>> &Objects() const { return m_objects; }

private:
    std::vector<XPtr<CDataUnknown>> m_objects;
};

} // namespace kvx
