#pragma once
// How the organisation tests compare a project with what its chart document reads back as:
// the classes a document holds, paired by their place in the walk (a read numbers every object
// anew), and the fields that differ by design, each named with the reason.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "ProjectComparer.h"

#include <vector>

namespace ZTML::test {

/// The field of a record that names its person.
inline constexpr int recordPersonTag = 26;

/// What a chart document holds of a project, for the comparer: boxes, records, persons, field
/// definitions and the values of the persons' fields (inside their person, by their field).
inline kvx::test::CComparerPairing OrganisationPairing(const std::vector<kvx::CFieldDef *> &fields)
{
    kvx::test::CComparerPairing out;
    out.classes = {kvx::ciFieldDef, kvx::ciPosition, kvx::ciPerson, kvx::ciRecord};
    out.through = {{kvx::ciRecord, kvx::ciPosition, -1},
                   {kvx::ciPerson, kvx::ciRecord, recordPersonTag}};
    out.keyed = {kvx::ciFieldVal};
    out.references = {{kvx::ciRecord, recordPersonTag, kvx::ciPerson}};
    // A date travels as its display text, which comes back as the text of a text field.
    for (kvx::CFieldDef *field : fields)
        if (field->FieldType() == kvx::CFieldValueText::ftDate)
            out.absent.emplace_back(kvx::ciFieldVal, int(field->GetId()));
    return out;
}

/// The organisation's pairing with the sub-charts too: the main one and those broken off at
/// boxes, in the order of the walk (compared with `SubChartDrops`).
inline kvx::test::CComparerPairing SubChartPairing(const std::vector<kvx::CFieldDef *> &fields)
{
    kvx::test::CComparerPairing out = OrganisationPairing(fields);
    out.classes.push_back(kvx::ciSubChart);
    return out;
}

inline kvx::test::CComparerDrops OrganisationDrops()
{
    kvx::test::CComparerDrops out;
    out.fields = {
        // The type word of a definition names its kind, not its type code: money of any
        // sub-type comes back as money (0xA03), a date as text.
        {kvx::ciFieldDef, kvx::CFieldDef::tagSchema},
        {kvx::ciFieldDef, kvx::CFieldDef::tagDateFormat},
        // A text field's look is the text look its values name, made anew by the reader:
        // the ids of its font and text format objects differ.
        {kvx::ciFieldDef, kvx::CFieldDef::tagFont},
        {kvx::ciFieldDef, kvx::CFieldDef::tagTextFormat},
        {kvx::ciFieldDef, kvx::CFieldDef::tagFormatValue},
        // A person's key number is the project's serial number in its key: the read numbers
        // the persons of its project afresh.
        {kvx::ciPerson, kvx::CDataTNamed::keyNumberTag},
    };
    return out;
}

/// The organisation's drops, and what a document does not carry of a sub-chart.
inline kvx::test::CComparerDrops SubChartDrops()
{
    kvx::test::CComparerDrops out = OrganisationDrops();
    // A document carries no name of a sub-chart: a sub-chart the read breaks off takes the
    // name the engine numbers for a new one. Its key number is the project's serial number,
    // which the read numbers afresh, as a person's.
    out.fields.emplace_back(kvx::ciSubChart, kvx::CDataTNamed::nameTag);
    out.fields.emplace_back(kvx::ciSubChart, kvx::CDataTNamed::keyNumberTag);
    return out;
}

} // namespace ZTML::test
