#pragma once
// CFieldPerson: the rule for a person's field of a box without a person (a vacant box). Its
// value lives in the box's person, so it can only be edited once the box has one: with the
// automatic-person option of Options on, the edit gives the box a new person of its scenario
// in the same step as the value ("New person assigned to box"); with it off the field is not
// editable. Every other field is always editable.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CZTModel;
class XChField;
class XChPerson;
class XProject;

class CFieldPerson
{
public:
    /// Whether `field` is a person's field and its box has no person.
    static bool IsVacantPersonField(XChField *field);
    /// Whether the application of `project` gives vacant boxes a person by itself (Options).
    static bool MakesPersons(XProject *project);
    /// Whether `field` may be edited in place: not a vacant box's person field, or persons
    /// are made automatically.
    static bool CanEdit(XChField *field, XProject *project);
    /// The vacant box of `field` given a new person of its scenario, inside the caller's
    /// step; false (nothing made) when persons are not made automatically or the model
    /// refused.
    static bool GivePerson(CZTModel &model, XChField *field, XProject *project,
                           XPtr<XChPerson> *out);
};

} // namespace kvx
