#pragma once

// CFieldCtgDefaults: the project's field-category defaults (design map -48), one design list
// per field category (1 to 13) holding the looks a new field of that category starts with,
// and list -1 with the project-wide styles. A project set up new fills them; a project read
// from a file keeps what the file holds. A field definition's type word carries its category
// in bits 8 to 15 and its value type in bits 0 to 7.

#include "Corvalin/Designs/FilledDesignMap.h"

#include <cstdint>

namespace kvx {

class CFieldCtgDefaults final : public CFilledDesignMap
{
public:
    /// The list ids: the project-wide styles, then the categories.
    static constexpr int listIds[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    /// The category that a percentage field has.
    static constexpr int percentCategory = 11;

    explicit CFieldCtgDefaults(CDataUnknown *holder);

    /// The property kinds of a category's list; -1 the project's own kinds. Writes null and
    /// answers 0 for an unknown category.
    static int PropIdsOf(const int **ids, int category);
    /// The type word a new field of `category` starts with. Category 14 gives `valueType`
    /// with bit 0x10000 set; an unknown category gives the plain text type 0x20101.
    static std::int32_t CategoryCode(int category, std::int32_t valueType = 0);


private:
    bool fill() override;
};

} // namespace kvx
