#pragma once

// What a field value asks of the object that holds it: a box (its own formula values), or a
// person (the values of the record fields every box of the person's records shows). Values
// live below boxes, persons and records, so they ask through these calls; the boxes' folder
// answers them (Position/PositionValueHolders.cpp), where boxes, records and persons are all
// known. Every call answers false or null, or does nothing, for a holder of another kind.

#include "Corvalin/FieldValues/FieldVal.h"

namespace kvx {

class CDataFactory;
class CDataUnknown;
class XChPosition;
class XObj;
template <class T>
class XPtr;

namespace nsField {
class Score;
}

namespace value_holders {

// ---- boxes ----

/// Whether `holder` is one of the engine's boxes.
bool IsBox(CDataUnknown *holder);
/// The box's rule cache goes (one of its values changed).
void ResetRuleCache(CDataUnknown *box);
/// The box that shares its values with `box` (its clone partner); null for none.
CDataUnknown *PartnerOf(CDataUnknown *box);
/// Whether `holder` is a box that keeps its value of `fieldDefId` in its value table and no
/// item of `substitutions` replaces that value (so the value needs no object for them).
bool KeepsUnsubstituted(CDataUnknown &holder, int fieldDefId, const nsField::Score &substitutions);

// ---- persons ----

/// The first box of the first record of the person `holder`; null when there is none.
XChPosition *FirstBoxOfPerson(CDataUnknown *holder);
/// The person `holder`'s value object of `fieldDefId` (kept alive by `keep`); null for none.
CFieldVal *PersonValueOf(CDataUnknown *holder, int fieldDefId, XPtr<XObj> &keep);
/// The person `holder` takes its deleted stand-in `value` back before the value changes;
/// false when `holder` is no person or does not take it.
bool AdoptStandIn(CDataUnknown *holder, CFieldVal *value);
/// Reports a change of the person `person`'s values to the boxes that show it: each box,
/// each of their charts (`designated`: a designated field's change too) and sub-charts, once
/// each as far as `memo` remembers (null: no memory); the boxes' rule caches go. Nothing, and
/// false, for another holder (an office's boxes are told through its members' records).
bool ReportToBoxesOf(CDataUnknown *person, CDataFactory *recorder, bool designated,
                     CFieldVal::PersonReportMemo *memo);
/// The rule caches of the boxes that show the person `person` go.
void ResetRuleCachesOfBoxesOf(CDataUnknown *person);

} // namespace value_holders
} // namespace kvx
