#pragma once

// Stand-ins for the classes of the project's top-level objects: criteria, expression groups,
// profiles, reports, summaries, constants, directories, easy designs, box designs and
// scenarios (field definitions are the engine's own). While a TopLevelDoubles object lives, the
// class registry makes for each of these classes a small persistent object that is its class's
// interface and no other one, and logs every creation. A class can be told to make objects that are
// none of the model's interfaces, or to make nothing. When it goes, the registry is as it was
// before.

#include "Corvalin/Model/ClassIds.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test {

/// The classes of the project's top-level objects, each with a stand-in. Field definitions are
/// the engine's own (the project's field order holds nothing else).
inline constexpr int topLevelClassIds[] = {ciCriteria,  ciRefGroup, ciProfile, ciReport,
                                           ciSummary,   ciConstant, ciIndex,   ciEasyDesign,
                                           ciBoxDesign, ciScenario};

class TopLevelDoubles
{
public:
    enum class EMake {
        Typed,   ///< an object that is its class's interface
        Plain,   ///< a persistent object of the class that is none of the model's interfaces
        Nothing, ///< the creator makes nothing
        /// an object that is its class's interface and, once attached, records a failure
        /// for the running step (so that the step is rolled back as it closes)
        FailingTyped,
    };

    TopLevelDoubles();
    ~TopLevelDoubles();
    TopLevelDoubles(const TopLevelDoubles &) = delete;
    TopLevelDoubles &operator=(const TopLevelDoubles &) = delete;

    /// What the next creations of `classId` make.
    void SetMake(int classId, EMake make) { m_make[classId] = make; }

    /// Every creation asked of the stand-ins, in order: (class id, object id).
    std::vector<std::pair<int, int>> made;

private:
    class StandIn;

    EMake makeOf(int classId) const;

    std::map<int, EMake> m_make;
    std::vector<std::unique_ptr<StandIn>> m_creators;
};

} // namespace kvx::test
