#pragma once

// IProjectDefaults: the looks and settings the project gives what it holds: its own properties
// (the field-category defaults of category -1), the defaults per field category and per
// drawing kind, the dotted-line linking of boxes and the clean-up of persons.

namespace kvx {

class CDataUnknown;
class XProperty;
struct CBoxLinkSetting;

class IProjectDefaults
{
public:
    /// The project's own property of the property's kind, limited to the members it asks for.
    virtual bool GetProjectProp(XProperty *property) = 0;
    /// The default of the property's kind for the category of a field type code (its high
    /// byte; -1 the project level); false, members cleared, without one.
    virtual bool GetFieldCategoryDefault(int fieldTypeCode, XProperty *property) = 0;
    /// The default of the property's kind for a drawing kind.
    virtual bool GetDrawingDefault(int drawingKind, XProperty *property) = 0;
    /// The field whose equal values join boxes by dotted lines (unset: none).
    virtual const CBoxLinkSetting &BoxLinkSetting() const = 0;
    /// Whether a record that goes deletes its person when nothing else shows that person.
    virtual bool DeletesOrphanPersons() const = 0;
    /// The box design `id` of the project's collection, not counted (asked by every new field
    /// value); null when the collection holds none or the project's children are still to be
    /// read (the project's own look-up answers then).
    virtual CDataUnknown *BoxDesignOf(int id) const = 0;

protected:
    ~IProjectDefaults() = default;
};

} // namespace kvx
