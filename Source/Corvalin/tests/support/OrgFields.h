#pragma once

// The fields of a generated organisation's persons and the values drawn for them: names,
// titles, departments, places, amounts, money and dates. Every value comes from the caller's
// random engine, so one seed gives one organisation. The bare form makes twenty fields of its
// own (first name and surname apart); the designed form begins with the "Name" and "Title"
// fields of the program's new chart, which its box design shows, gives full names and titles
// of very different lengths, and ends with a picture field.

#include <cstdint>
#include <random>
#include <vector>

namespace kvx {

class CFieldDef;
class CProject;
class XVariant;

namespace test {

class COrgFields
{
public:
    /// The number of fields; a person holds values of 10 to all of them.
    static constexpr int fieldCount = 20;
    static constexpr int fewestValues = 10;

    /// Makes the field definitions in `project` (inside the caller's step); false when one
    /// could not be made.
    bool Make(CProject &project);
    /// The designed form: `name` and `title` (the new chart's own fields) first, then the
    /// other fields made in `project`, the picture field last.
    bool MakeDesigned(CProject &project, CFieldDef *name, CFieldDef *title);
    bool IsDesigned() const { return m_designed; }

    /// The field definitions made, in order (not counted: the project holds them).
    const std::vector<CFieldDef *> &Fields() const { return m_fields; }
    /// The index of the field read by the benchmarks' one-field walks (the surname).
    static constexpr int surnameField = 1;
    /// The indices of the salary (money) and the department (text) fields.
    static constexpr int salaryField = 10;
    static constexpr int departmentField = 3;

    /// The designed form's full name, title, department and picture fields.
    static constexpr int designedNameField = 0;
    static constexpr int designedTitleField = 1;
    static constexpr int designedDepartmentField = 2;
    static constexpr int designedPictureField = fieldCount - 1;

    /// A value of field `index` for the person numbered `person`.
    static void DrawValue(int index, int person, std::mt19937 &random, XVariant &out);
    /// The same for the designed form's fields (no picture: the generator gives that).
    static void DrawDesignedValue(int index, int person, std::mt19937 &random, XVariant &out);

private:
    std::vector<CFieldDef *> m_fields;
    bool m_designed = false;
};

} // namespace test
} // namespace kvx
