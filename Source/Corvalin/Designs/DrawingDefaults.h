#pragma once

// CDrawingDefaults: the project's drawing defaults (design map -36), one design list per
// drawing type (-1 the auxiliary lines, 1 to 8 the drawing types) and in each one item per
// property kind of that type. A project set up new fills them with the starting looks; a
// project read from a file keeps what the file holds. Older file versions know fewer drawing
// types, so the lists of the types a target version lacks are left out when writing for it.

#include "Corvalin/Designs/FilledDesignMap.h"
#include "Smorvale/Model/FileVersions.h"

#include <cstdint>

namespace kvx {

class CDrawingDefaults final : public CFilledDesignMap
{
public:
    /// The list ids, the auxiliary lines first.
    static constexpr int listIds[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8};
    /// The version written when the writer names none.
    static constexpr std::int32_t newestVersion = currentFileVersion;

    explicit CDrawingDefaults(CDataUnknown *holder);

    /// The lists written for `version` hold ids below this; INT32_MAX when every list is.
    static int ListLimitFor(std::int32_t version);

    /// The lists the writer's target version knows, in key order.
    void WriteChildren(XAction &action) override;

private:
    bool fill() override;
};

} // namespace kvx
