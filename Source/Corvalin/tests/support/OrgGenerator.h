#pragma once

// COrgGenerator: a whole organisation of a given number of boxes, built in a real project as
// one undoable step through the engine's own operations: a scenario with one hierarchy and two
// charts drawing it, the field definitions, and for every box a record, its person and 10 to
// 20 field values. The tree grows breadth first with 3 to 12 subordinates per manager; some
// branches also have an assistant, and on some the later peers join as co-workers. Every choice
// comes from one seeded engine, so one seed and one size always give the same organisation.
//
// Two forms. The bare one (the default) makes its scenario and field definitions of its own
// and leaves every box as the hierarchy's edits make it: no design reaches the boxes, so a
// chart of it draws no box outline and no text. The designed one (SetDesign(EDesign::Default))
// builds as the program does for a user: in the chart File New makes (a project without one is
// given it first), the persons' full names and titles in the design's "Name" and "Title"
// fields, the department placed into every level's box layout, one level of a look of its
// own, and every box given its level's design when it is made, as the program's add-box
// command gives it (COrgDesign). Names and titles are of very different lengths; a few boxes
// show a picture beside their fields and a few keep a fixed size that cuts their longest text.

#include "OrgFields.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>
#include <vector>

namespace kvx {

class CDataUnknown;
class CHierarchy;
class CHierarchyEdit;
class CPosition;
class CProject;
class CScenario;

namespace test {

class COrgGenerator
{
public:
    static constexpr std::uint32_t defaultSeed = 20261218;
    static constexpr int fewestPerManager = 3;
    static constexpr int mostPerManager = 12;

    /// How a build ended.
    enum class EBuild {
        Built,
        NoFields,      ///< a field definition could not be made
        NoScenario,    ///< the scenario, its hierarchy or its first chart could not be made
        NoSecondChart, ///< a further chart could not be made
        NoTopBox,      ///< a chart has no root to hang the first box from
        BoxRefused,    ///< the hierarchy made no box where one was asked for
        NoDesign,      ///< the designed form's new chart or its design could not be made
    };

    COrgGenerator(CProject &project, int boxes, std::uint32_t seed = defaultSeed);
    ~COrgGenerator();
    COrgGenerator(const COrgGenerator &) = delete;
    COrgGenerator &operator=(const COrgGenerator &) = delete;

    /// Without persons the build makes the charts, records and boxes only (no field values).
    void SetWithPersons(bool on) { m_withPersons = on; }
    /// Persons' values set as an editor sets them, through each field's value object, instead
    /// of by naming the person and the field.
    void SetValuesThroughObjects(bool on) { m_throughObjects = on; }

    /// The shape of the tree: grown breadth first (the default), a chain (every box has one
    /// subordinate, so the tree is as deep as it has boxes), flat (every box below the top
    /// box), or a plain tree (grown breadth first with 3 to 12 subordinates a manager, as the
    /// organisation, but every box a subordinate). Chains, flat and plain trees have no
    /// assistants and no co-workers.
    enum class EShape { Organisation, Chain, Flat, PlainTree };
    void SetShape(EShape shape) { m_shape = shape; }

    /// How the charts look (see above).
    enum class EDesign { Bare, Default };
    void SetDesign(EDesign design) { m_design = design; }
    /// How many charts draw the hierarchy (at least one; two by default).
    void SetChartCount(int count) { m_chartCount = count < 1 ? 1 : count; }
    /// Co-managers in the organisation shape: one branch in four below the top box whose
    /// manager has no more than `mostCoManaged` subordinates drawn is a co-manager arrangement
    /// (the user's co-manager branch style once two subordinates are there): its first two
    /// subordinates manage together, the others are their shared subordinates. Off by default
    /// (the organisations of the older tests stay as they were).
    void SetCoManagers(bool on) { m_withCoManagers = on; }
    static constexpr int mostCoManaged = 6;
    /// In the designed form, every `n`th box (counted from 1) shows a picture, and every
    /// `m`th one keeps a fixed size; 0 for none.
    static constexpr int pictureEvery = 9;
    static constexpr int fixedSizeEvery = 11;

    /// Builds the organisation as one step of the project's history (the step is taken back
    /// by the project when the build fails, and the generator then holds nothing).
    EBuild Build();

    // What the last build made; the pointers are valid until the step is undone.
    CScenario *Scenario() const { return m_scenario.Get(); }
    CHierarchy *Hierarchy() const { return m_hierarchy; }
    /// The charts in id order; the first is the one the tree was grown in.
    const std::vector<CDataUnknown *> &Charts() const { return m_charts; }
    /// The first chart's record boxes in the order they were made (the top box first).
    const std::vector<CPosition *> &Boxes() const { return m_boxes; }
    /// The record boxes of each box's branch (itself included), for every box of Boxes().
    std::unordered_map<CPosition *, int> BranchSizes() const;
    const COrgFields &Fields() const { return m_fields; }
    int AssistantCount() const { return m_assistants; }
    int CoWorkerCount() const { return m_coWorkers; }
    /// The co-manager arrangements made, and their co-managed boxes.
    int CoManagerBranchCount() const { return m_coManagerBranches; }
    int CoManagedCount() const { return m_coManaged; }
    int FieldValueCount() const { return m_fieldValues; }

    /// The root box of a chart's main sub-chart, above the chart's top boxes; null for none.
    static CPosition *RootOf(CDataUnknown *chart);
    /// The record boxes of every chart, chart by chart, each chart's tree depth first.
    std::vector<CPosition *> RecordBoxesOfEveryChart() const;

private:
    EBuild buildInStep();
    /// The designed form's fields and charts' designs, once the charts are there.
    bool prepareDesign();
    /// The designed form's extras of the box numbered `number` (from 1), in every chart.
    void giveOwnLooks(CPosition *box, int number);
    /// Drops what an earlier build made.
    void forget();
    bool makeCharts();
    /// The first box, below the root of every chart, with its record and person.
    CPosition *makeTopBox(CHierarchyEdit &edit);
    /// A box for a new record under (or beside) `anchor`, with its person.
    CPosition *addBox(CHierarchyEdit &edit, CPosition *anchor, int how);
    void givePerson(CPosition *box);
    /// The organisation, or with `plain` a tree of subordinates only.
    bool growTree(CHierarchyEdit &edit, CPosition *top, bool plain);
    /// A co-manager branch of `children` boxes under `manager`; the shared subordinates join
    /// `waiting`.
    bool growCoManagers(CHierarchyEdit &edit, CPosition *manager, int children,
                        std::deque<CPosition *> &waiting);
    /// Chains and flat trees: each new box under the last one, or under the top box.
    bool growPlainTree(CHierarchyEdit &edit, CPosition *top);

    CProject &m_project;
    const int m_boxCount;
    std::mt19937 m_random;
    COrgFields m_fields;
    XPtr<CScenario> m_scenario;
    CHierarchy *m_hierarchy = nullptr;
    std::vector<CDataUnknown *> m_charts;
    std::vector<CPosition *> m_boxes;
    bool m_withPersons = true;
    bool m_throughObjects = false;
    EShape m_shape = EShape::Organisation;
    EDesign m_design = EDesign::Bare;
    int m_chartCount = 2;
    int m_assistants = 0;
    int m_coWorkers = 0;
    bool m_withCoManagers = false;
    int m_coManagerBranches = 0;
    int m_coManaged = 0;
    int m_fieldValues = 0;
};

} // namespace test
} // namespace kvx
