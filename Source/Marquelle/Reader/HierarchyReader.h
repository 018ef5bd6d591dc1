#pragma once
// ZT4::CHierarchyReader: the people and the hierarchy of a document read into the project.
// The persons are read first, each once under its identifier. The hierarchy is read into a
// tree of position reader objects (an element whose identifier is empty or taken is skipped
// with everything inside it; a group without boxes is dropped; an assistants group goes first
// among its siblings), and the model is then built from that tree in a new scenario and chart:
// each box made by the hierarchy's edits under the box it reports to (an assistant through
// the assistant group of its manager, a department's boxes under a group box of its manager,
// co-managers as their manager's subordinates that then takes the co-manager arrangement and
// fills the box they share from the co-box, a sub-chart made where one breaks off), its content
// layout set where it differs from its chart's, its person given its values (their text looks
// wait for the chart's designs, ApplyValueLooks), its look, branch arrangement and spacing set
// where its element names them, and its showing (collapsed, hidden, sized by its content) once
// the whole chart is there. Both walks keep their own stacks, so the depth of a chart costs no
// call depth.

#include "Marquelle/Reader/PersonReader.h"
#include "Marquelle/Reader/PositionReader.h"
#include "Marquelle/Reader/IdTable.h"
#include "Marquelle/Reader/ValueRefs.h"

#include <vector>

namespace zt::platform {
class XmlCompactSection;
}

namespace kvx {
class CPosition;
}

namespace ZT4 {

class CReadContext;

class CHierarchyReader
{
public:
    explicit CHierarchyReader(CReadContext &context);
    ~CHierarchyReader();
    CHierarchyReader(const CHierarchyReader &) = delete;
    CHierarchyReader &operator=(const CHierarchyReader &) = delete;

    /// Reads the elements of the people section, as the first pass kept them, into the persons
    /// table (an element that is no person is passed over); what is read of `people` is freed
    /// as the read goes.
    void ReadPeople(zt::platform::XmlCompactSection &people);
    /// Reads the hierarchy section into the tree of reader objects.
    void ReadHierarchy();
    /// Builds the tree in the project in one step; false when the project has no room for a
    /// new chart. The sub-chart built in `subChart`.
    bool BuildHierarchy(kvx::XPtr<kvx::XObj> *subChart = nullptr);

    /// Gives the fields of the boxes built their values' text looks and pictures' placements,
    /// for the boxes among `boxes` when `among`, else for the others; each box's once. A look
    /// becomes a field's own only where it differs from the one the field shows, so that a
    /// field showing its design's look keeps none of its own: the boxes the chart's designs
    /// are made from take theirs before the designs are made, the others after.
    void ApplyValueLooks(const std::vector<kvx::CPosition *> &boxes, bool among);

    CIdTable<CPrs> &Persons() { return m_persons; }
    CPos *Root() const { return m_root.Get(); }

private:
    CReadContext &m_context;
    CIdTable<CPrs> m_persons;
    CValueRefs m_valueRefs; ///< what the people's values name, asked once
    CIdTable<CPos> m_positions;
    kvx::XPtr<CPos> m_root;
    /// A box built for a person, whose values' looks wait for the chart's designs.
    struct Looked
    {
        const CPrs *person;
        kvx::XPtr<kvx::CPosition> box; ///< released once its looks are given
    };
    std::vector<Looked> m_looked;
};

} // namespace ZT4
