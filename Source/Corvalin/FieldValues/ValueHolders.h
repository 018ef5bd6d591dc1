#pragma once

// What a field value asks of the object that holds it: a box (its own formula values), or a
// person (the values of the record fields every box of the person's records shows). Values
// live below boxes, persons and records, so they ask through these calls; the boxes' folder
// answers them (Position/PositionValueHolders.cpp), where boxes, records and persons are all
// known. A value tells its holder's kind by asking it (CDataUnknown::AsBox, AsPerson); every
// call answers false or null, or does nothing, for a null holder.

#include "Corvalin/FieldValues/FieldVal.h"

namespace kvx {

class CDataFactory;
class CPerson;
class CPosition;
class XChPosition;
class XObj;
template <class T>
class XPtr;

namespace nsField {
class Score;
}

namespace value_holders {

// ---- boxes ----

/// The box's rule cache goes (one of its values changed).
void ResetRuleCache(CPosition *box);
/// The box that shares its values with `box` (its clone partner); null for none.
CPosition *PartnerOf(CPosition *box);
/// The value object `box` holds for `fieldDefId`; null when it keeps none (or only a table
/// entry).
CFieldVal *OwnValueOf(CPosition *box, int fieldDefId);
/// Whether `box` keeps its value of `fieldDefId` in its value table and no item of
/// `substitutions` replaces that value (so the value needs no object for them).
bool KeepsUnsubstituted(CPosition *box, int fieldDefId, const nsField::Score &substitutions);

// ---- persons ----

/// The first box of the first record of `person`; null when there is none.
XChPosition *FirstBoxOfPerson(CPerson *person);
/// The value object of `fieldDefId` of `person` (kept alive by `keep`); null for none.
CFieldVal *PersonValueOf(CPerson *person, int fieldDefId, XPtr<XObj> &keep);
/// `person` takes its deleted stand-in `value` back before the value changes; false when it
/// does not take it.
bool AdoptStandIn(CPerson *person, CFieldVal *value);
/// Reports a change of `person`'s values to the boxes that show it: each box, each of their
/// charts (`designated`: a designated field's change too) and sub-charts, once each as far as
/// `memo` remembers (null: no memory); the boxes' rule caches go. Nothing, and false, for a
/// null person (an office's boxes are told through its members' records).
bool ReportToBoxesOf(CPerson *person, CDataFactory *recorder, bool designated,
                     CFieldVal::PersonReportMemo *memo);
/// The rule caches of the boxes that show `person` go.
void ResetRuleCachesOfBoxesOf(CPerson *person);
/// Tells the chart of each box that shows `person` that a value its formulas read changed:
/// the chart calculates its formulas again when the step closes.
void ReportFormulaInputOf(CPerson *person, CDataFactory *recorder);

} // namespace value_holders
} // namespace kvx
