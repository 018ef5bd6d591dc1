#pragma once
// What the tests of persons' values share: the person a box shows, and the values a user types
// as a text or an amount.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::test::person_values {

/// The person `shown` shows; null without a box, a record or a person.
inline CPerson *PersonOf(CPosition *shown)
{
    CRecord *record = shown ? shown->Record() : nullptr;
    XChPerson *held = record ? record->Person() : nullptr;
    return held ? ExactCast<CPerson>(held->AsDataUnknown()) : nullptr;
}

inline XVariant Text(const char16_t *text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

inline XVariant Amount(double number)
{
    XVariant value;
    value.SetDouble(number, xvAmount);
    return value;
}

} // namespace kvx::test::person_values
