#pragma once

// The walks over a project that the rules need: every chart, and every rule set with the kind
// of thing it governs, in the project's order.

#include "Smorvale/Model/XPtr.h"

#include <functional>
#include <list>
#include <utility>

namespace kvx {
class CDataUnknown;
class XChClamping;
class XChClampingItem;
class XChCriteria;
class XProject;
} // namespace kvx

namespace kvxUtils::Clamp {

/// Where a rule set sits.
enum EClampingTarget : int {
    ctChart = 0,
    ctHierarchy = 1,
    ctFieldDef = 2,
    ctProfileSecond = 3, ///< a profile's rules of id 1
    ctProfileFirst = 4,  ///< a profile's rules of id 0
};

using ClampingList = std::list<std::pair<EClampingTarget, kvx::XPtr<kvx::XChClamping>>>;

/// Appends every rule set of `project`: per scenario and hierarchy the hierarchy's then its
/// charts', then the profiles' (id 1 before id 0), then the conditional field definitions'.
void GetAllPossibleClampings(kvx::XProject *project, ClampingList &out);
/// Appends every rule, of every rule set, that is on and answers to `criteria`; whether the
/// list is not empty afterwards.
bool GetAllActiveClampingItemsByCritera(kvx::XProject *project, kvx::XChCriteria *criteria,
                                        std::list<kvx::XChClampingItem *> &out);

/// Appends every criteria that an item of a version 6 layout of `project` shows itself under,
/// each once (one already in `out` is not added again); whether anything was appended.
bool GetBoxLayoutCriterias(kvx::XProject *project, std::list<kvx::XChCriteria *> &out);

} // namespace kvxUtils::Clamp

namespace kvx::clamping_walk {

/// Runs `visit` on every chart of the project object `project`, scenario by scenario.
void ForEachChart(CDataUnknown *project, const std::function<void(CDataUnknown *)> &visit);

} // namespace kvx::clamping_walk
