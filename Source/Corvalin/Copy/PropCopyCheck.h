#pragma once

// CPropCopyCheck: what a property copied onto an object may keep. A reference the property
// holds stays only when it is valid where the property goes (it belongs to the destination's
// project); otherwise the member that holds it is dropped, or, given a field assigner, the
// referenced formula or layout is copied into the destination project and field definitions
// are mapped onto the destination's. Some members never travel (a branch's displacement, a
// box's offset and free-form placement).

class IXFieldAssigner;

namespace kvx {

class XObj;
class XProject;
class XProperty;

class CPropCopyCheck
{
public:
    /// `destination` is the object written, in `destinationProject`; `sourceProject` the
    /// project the properties come from; `assigner` may be null.
    CPropCopyCheck(XObj *destination, XProject *destinationProject, XProject *sourceProject,
                   IXFieldAssigner *assigner);

    /// Clears the members of `property` that may not reach the destination and replaces the
    /// references it may keep by their destination counterparts. Kinds without references
    /// pass unchanged.
    void Adjust(XProperty &property) const;

    /// True when `object` belongs to the destination project.
    bool IsValid(XObj *object) const;

private:
    void adjustFormula(XProperty &property) const;
    void adjustBoxLayouts(XProperty &property) const;
    void adjustDrawingLink(XProperty &property) const;
    void adjustLegendItem(XProperty &property) const;
    void adjustExpressionOf(XProperty &property) const;
    void adjustSplit(XProperty &property) const;

    /// Whether formulas of the source project may be kept or copied: always within one
    /// project, between projects only with an assigner.
    bool mayCarryAcross() const;
    /// The destination's field definition standing for `field` (a field definition of the
    /// source project): itself within one project, the assigner's mapping between projects;
    /// null when there is none.
    XObj *mappedField(XObj *field) const;

    XObj *m_destination;
    XProject *m_destinationProject;
    XProject *m_sourceProject;
    IXFieldAssigner *m_assigner;
};

} // namespace kvx
