#pragma once
// The plain values the find engine's settings, searches, pages and holder exchange.
// EFindMode: bits 1 Find, 2 Replace, 4 Advanced Find. ESearchType: 0 every match (all
// matching boxes selected), 1 the next match. ESearchArea: 0 the entire chart, 1 the active
// sub-chart, 2 the selection. EReplaceType: 0 find only, 1 replace. ESelectionState: 0
// nothing selected, 1 boxes selected. A criteria row's And/Or (EAdvOperation) and comparison
// (ECondition) are enumerations of their own.

namespace nsFind {

using EFindMode = int;
using ESearchType = int;
using ESearchArea = int;
using EReplaceType = int;
using ESelectionState = int;

/// A criteria row's link to the rows before it.
enum EAdvOperation : int {
    eAdvFirstRow = -1, ///< the first row: no And/Or
    eAdvNotUsed = 0,   ///< empty: the row and those after it are not used
    eAdvOr = 1,
    eAdvAnd = 2,
};

/// A criteria row's comparison; -1 none yet.
enum ECondition : int {
    eCondNone = -1,
    eCondContains = 0,
    eCondEqual = 1,
    eCondNotEqual = 2,
    eCondGreater = 3,
    eCondLess = 4,
    eCondGreaterOrEqual = 5,
    eCondLessOrEqual = 6,
    eCondIsEmpty = 7,
    eCondIsNotEmpty = 8,
    eCondIsHidden = 9,
    eCondCalcExcluded = 10,
    eCondCountExcluded = 11,
};

} // namespace nsFind
