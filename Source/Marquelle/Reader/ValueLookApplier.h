#pragma once
// ZT4::CValueLookApplier: the text looks a person's field values name ("valueInfoRef"), set on
// the fields of the box a read made for the person, by commands of the project: the text look
// and the text's shadow of each field. Only a look that differs from the one the field shows
// when it is applied is set, so a field that keeps its design's look keeps no look of its
// own (the read applies it once the box shows its design). A value whose look names no text look read sets nothing.

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPrs;

class CValueLookApplier
{
public:
    /// Gives the fields of `box` the looks of `person`'s values.
    static void Apply(kvx::CProject &project, const CPrs &person, kvx::CPosition &box);
};

} // namespace ZT4
