#pragma once
// CCopyTableFields: the field definitions a table export or its sort reads under one field
// name, looked up once for all boxes, and the definition a box has its field of: the first of
// the project's order that the box has (what CComparer::GetFieldByIds finds), found without
// making the field a box of its design would show. A box that holds its own field of a
// definition has it, and every record box has a field of each definition of the project.

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CFieldDef;
class CPosition;
class XChPosition;

class CCopyTableFields
{
public:
    /// The definitions of `name` in the project of `anyBox` (none without a box).
    CCopyTableFields(XChPosition *anyBox, const QString &name);

    /// Whether `box` has a field of one of the definitions; its definition into `definition`
    /// (null when the project has none of that field's id).
    bool FieldOf(CPosition *box, CFieldDef *&definition) const;

private:
    struct SField
    {
        long id = 0;
        CFieldDef *definition = nullptr;
    };
    std::vector<SField> m_fields;
};

} // namespace kvx
