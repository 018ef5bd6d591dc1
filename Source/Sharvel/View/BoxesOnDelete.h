#pragma once
// AddBoxesOnDelete: everything that goes with one box when it leaves its chart or is copied out
// with its dependants: the boxes taken along, the persons they show, their comments and the
// sub-charts linked below them. A co-managed box takes its co-manager box along (once, however
// many selected boxes share it) when all its co-managed peers are selected; a box whose
// collapsed bit is set (a multi-record member: that of its group's first member) takes its
// branch; a box whose branch continues on a sub-chart gives that sub-chart instead.

#include "Panovex/ChartView/XObjList.h"

#include <unordered_set>

namespace kvx {

class CZTSelection;
class IPersonToDeleteList;
class XChPosition;

/// The co-manager boxes the collection visited, each once.
using CVisitedPositions = std::unordered_set<XChPosition *>;

/// What AddBoxesOnDelete fills.
struct SBoxesOnDelete
{
    nmZTUI::View::CXObjList &boxes;
    nmZTUI::View::CXObjList &linkedSubCharts;
    IPersonToDeleteList &persons;
    nmZTUI::View::CXObjList &comments;
    CVisitedPositions &visited;
};

/// Collects what goes with `position` (nothing for null) into `lists`. `descending` marks a
/// box reached from its manager (its comments go along, its own branch is not asked for
/// again); `sameLevelOnly` leaves the linked sub-charts and the branch below alone. The
/// selection decides whether a co-manager box goes along; without one it never does.
void AddBoxesOnDelete(const CZTSelection *selection, XChPosition *position,
                      const SBoxesOnDelete &lists, bool descending, bool sameLevelOnly);

} // namespace kvx
