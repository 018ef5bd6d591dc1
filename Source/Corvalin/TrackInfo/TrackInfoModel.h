#pragma once

// What the change descriptions read of the live model: a box's record and person, a
// person's boxes, field values and their display texts, a box's comment, a box's effective
// manager. Every function answers false, null or -1 for what is absent.

#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {

class CFieldVal;
class CPerson;
class CPosition;
class XChPosition;
class XVariant;

namespace track_info_model {

/// The person of the box's record.
CPerson *PersonOfBox(CPosition *box);
/// The person's own field value of that field definition (no stand-in is made).
bool PersonFieldValue(CPerson *person, int fieldId, XPtr<CFieldVal> *out);
/// The value of a box field (a field definition of category 3) held by the box's format.
bool BoxFieldValue(CPosition *box, int fieldId, XPtr<CFieldVal> *out);
/// The field value's display text in its field's formats, line breaks kept; empty when the
/// value gives none. False without a value.
bool DisplayTextOf(CFieldVal *value, QString &out);
/// `value` as its field shows it: a number of a date field reads as a date first.
bool ShownText(CFieldVal *field, const XVariant &value, QString &out);
/// The text of the box's first comment.
bool CommentOfBox(CPosition *box, QString &out);
/// The box of `person` in the chart of `context` (a box, or the chart itself); null when
/// none.
XChPosition *BoxOfPerson(CPerson *person, XObj *context);
/// The box that stands as manager for `box`: past groups, linked boxes and co-boxes.
CPosition *EffectiveManager(CPosition *box);

} // namespace track_info_model
} // namespace kvx
