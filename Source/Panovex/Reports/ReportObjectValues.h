#pragma once
// What the report grid reads of one chart object: its value of a field (a box through its
// field of that definition, a person directly), the value as the cell shows it, whether the
// object is a box or a person, and the person's answer to whether it has no manager.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {
class XChFieldDef;
class XChFieldVal;
class XChPosition;
class XObj;
class XVariant;
} // namespace kvx

namespace ReportControl {

struct ReportObjectValues
{
    /// The object's value object of field `fieldId` into `out`; false and null when it has
    /// none (a field id below 0, an object that is neither box nor person).
    static bool FieldValueOf(kvx::XObj *object, long fieldId, kvx::XPtr<kvx::XChFieldVal> &out);
    /// The same with the field's definition (of id `fieldId`) known: a box reads its value
    /// straight from its record's person or its own values.
    static bool FieldValueOf(kvx::XObj *object, long fieldId, kvx::XChFieldDef *definition,
                             kvx::XPtr<kvx::XChFieldVal> &out);
    /// The value itself; false and empty without one.
    static bool ValueOf(kvx::XObj *object, long fieldId, kvx::XVariant &out);
    /// The cell text of the object for the field: a value that refers to an object gives that
    /// object's name, any other value its text in the field's format; empty without a value.
    static QString CellText(kvx::XObj *object, long fieldId);
    /// The same with the field's definition known (null: looked up as above).
    static QString CellText(kvx::XObj *object, long fieldId, kvx::XChFieldDef *definition);
    static bool ValueOf(kvx::XObj *object, long fieldId, kvx::XChFieldDef *definition,
                        kvx::XVariant &out);
    /// The same for a value object already read (null gives an empty text).
    static QString TextOf(kvx::XChFieldVal *value);
    /// The object as a box; null for anything else.
    static kvx::XChPosition *PositionOf(kvx::XObj *object);
    /// Whether the object is a person (not a box).
    static bool IsPerson(kvx::XObj *object);
    /// A person without a manager: no place at all, or only in a staging area.
    static bool PersonHasNoManager(kvx::XObj *object);
};

} // namespace ReportControl
