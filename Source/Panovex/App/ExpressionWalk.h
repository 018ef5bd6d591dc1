#pragma once
// The walk over every formula and condition expression a chart project stores, in a fixed
// order: formula fields, expression groups, reports, then per scenario the charts' conditional
// formatting, the hierarchies' chart rules and the charts' conditional sub-charting. The
// constants editor lists with it the places whose expressions use a constant. The walk reads
// the model only.

#include <QtCore/QString>

class CExpression;

namespace kvx {

class XProject;

/// Where an expression was found.
enum EExpLocation : int {
    elGroup = 1,        ///< the condition of an expression group; owner: the group
    elReport = 2,       ///< the expression of a report definition; owner: the report
    elFormatting = 3,   ///< a criterion of a chart's conditional formatting
    elChartRule = 4,    ///< a criterion of a hierarchy's chart rules
    elSubcharting = 5,  ///< the condition of a chart's conditional sub-charting; no owner name
    elFormulaField = 6, ///< the formula of a formula field; owner: the field definition
};

/// Called with each expression (never null), where it was found, its owner's name (valid during
/// the call only) and the caller's context: 0 goes on, 1 ends the walk successfully, -1 aborts
/// it. Any other value goes on, except within one rule set, whose rest it skips.
using ExpressionCallback = int (*)(CExpression *expression, EExpLocation location,
                                   const QString *ownerName, void *context);

/// The name given to an owner that carries no name.
QString InvalidOwnerName();

/// Walks `project`: 0 when the walk ran to its end or a callback ended it with 1; -1 for a null
/// project or callback, or when a callback answered -1.
int ForEachExpression(XProject *project, ExpressionCallback callback, void *context);

} // namespace kvx
