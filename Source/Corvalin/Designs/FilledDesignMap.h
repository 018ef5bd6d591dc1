#pragma once

// A design map that gives itself its starting designs when it joins a project that is being
// set up, not read (the drawing defaults, the field-category defaults, a chart's sub-chart
// design). The map says what it fills; when it may fill is decided here once.

#include "Corvalin/Designs/DesignMap.h"

namespace kvx {

class CFilledDesignMap : public CDesignMap
{
public:
    CFilledDesignMap(CDataUnknown *holder, int id);

    /// The base's attach, then the fill unless the project is being read or undo replays it.
    bool Attach() final;

protected:
    /// Makes the map's starting lists and items; false when one could not be made.
    virtual bool fill() = 0;
};

} // namespace kvx
