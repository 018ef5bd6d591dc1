#pragma once

// The order in which a project keeps its field definitions: each definition behind the ones
// its formula reads, moved no further than that. Definitions that read each other (a file may
// hold such a cycle) keep their places among themselves; only what lies outside their cycle
// moves them.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CFieldDependencyOrder
{
public:
    /// `order` rearranged so that every definition follows the definitions it reads: walking
    /// from the front, a definition that reads one placed after it moves right behind it.
    /// Entries that are no field definitions, and definitions read from outside `order`, stay
    /// where they are.
    static std::vector<XPtr<CDataUnknown>> Sorted(const std::vector<XPtr<CDataUnknown>> &order);
};

} // namespace kvx
