#pragma once

// What a dot-report box reads of the model: the next member of a position's dotted ring (and
// the clone partner that goes with that step), the superior a ring member reports to, and the
// text of one line of the list drawn under the box.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {

class XChPosition;

namespace dot_report_model {

/// The next member of `position`'s ring into `next`, with that member's clone partner into
/// `partner` (null when it has none); false and both null when the position is in no ring.
bool NextInRing(XChPosition *position, XPtr<XChPosition> *next, XPtr<XChPosition> *partner);

/// The superior `member` reports to: the first parent that is no group position (kind 5 or
/// 6); for a co-box, the first co-manager of its parent (the last child when every child is a
/// co-box). Null when a climb finds no parent.
XChPosition *SuperiorOf(XChPosition *member);

/// The list line of `superior` (none: the member reports to the chart's root): the values of
/// the two list fields (either may be null), joined by ", " when both are non-empty; else the
/// superior's first value of a name field; else, without superior, "Report to Root".
QString LineText(XChPosition *superior, XObj *firstField, XObj *secondField);

} // namespace dot_report_model
} // namespace kvx
