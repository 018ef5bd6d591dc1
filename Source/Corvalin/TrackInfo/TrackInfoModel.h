#pragma once

// What the change descriptions read of the live model: a box's record and person, a
// person's boxes, field values and their display texts, a box's comment, a box's effective
// manager. Every function answers false, null or -1 for what is absent.

#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {

class CDataUnknown;
class CPosition;
class XChFieldVal;
class XChPerson;
class XChPosition;
class XVariant;

namespace track_info_model {

CPosition *AsBox(XObj *object);
/// The person of the box's record.
XChPerson *PersonOfBox(XChPosition *box);
/// The object id of a model object; -1 for none.
int IdOf(XObj *object);
/// Whether the model object is deleted (a null object is not).
bool IsDeletedObject(XObj *object);
/// The person's own field value of that field definition (no stand-in is made).
bool PersonFieldValue(XChPerson *person, int fieldId, XPtr<XChFieldVal> *out);
/// The value of a box field (a field definition of category 3) held by the box's format.
bool BoxFieldValue(XChPosition *box, int fieldId, XPtr<XChFieldVal> *out);
/// The field value's display text in its field's formats, line breaks kept; empty when the
/// value gives none. False without a value.
bool DisplayTextOf(XChFieldVal *value, QString &out);
/// `value` as its field shows it: a number of a date field reads as a date first.
bool ShownText(XChFieldVal *field, const XVariant &value, QString &out);
/// The text of the box's first comment.
bool CommentOfBox(XChPosition *box, QString &out);
/// The box of `person` in the chart of `context`; null when none.
XChPosition *BoxOfPerson(XChPerson *person, XObj *context);
/// The box that stands as manager for `box`: past groups, linked boxes and co-boxes.
XChPosition *EffectiveManager(XChPosition *box);

} // namespace track_info_model
} // namespace kvx
