#pragma once
// ZT4::CValueLookApplier: the text looks a person's field values name ("valueInfoRef"), set on
// the fields of the box a read made for the person, by commands of the project: the text look
// and the text's shadow of each field. Only a look that differs from the one the field shows
// when it is applied is set, so a field that keeps its design's look keeps no look of its
// own (the read applies it once the box shows its design). A value whose look names no text
// look read sets nothing.
//
// A field its box holds no format of shows its box design's look, the same in every box of
// that design while the chart's rules change no look: once such a field is found to show a
// value's look already, the same look on the same field of another box of that design is
// passed over without asking the field. An applier is used while the designs stay as they are.

#include <cstddef>
#include <functional>
#include <unordered_set>

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPrs;

class CValueLookApplier
{
public:
    explicit CValueLookApplier(kvx::CProject &project);
    CValueLookApplier(const CValueLookApplier &) = delete;
    CValueLookApplier &operator=(const CValueLookApplier &) = delete;

    /// Gives the fields of `box` the looks of `person`'s values.
    void Apply(const CPrs &person, kvx::CPosition &box);

private:
    /// A look a design's field is known to show already.
    struct Shown
    {
        const void *design;
        int field;
        const void *look;
        bool operator==(const Shown &other) const
        {
            return design == other.design && field == other.field && look == other.look;
        }
    };
    struct ShownHash
    {
        std::size_t operator()(const Shown &key) const
        {
            const std::size_t a = std::hash<const void *>()(key.design);
            const std::size_t b = std::hash<const void *>()(key.look);
            return a ^ (b * 31u) ^ (std::size_t(key.field) * 1000003u);
        }
    };
    /// Whether the chart of `box` holds rules that may change a field's look.
    bool ruled(kvx::CPosition &box);

    kvx::CProject &m_project;
    int m_ruled = -1; ///< unknown until the first box is asked
    std::unordered_set<Shown, ShownHash> m_shown;
};

} // namespace ZT4
