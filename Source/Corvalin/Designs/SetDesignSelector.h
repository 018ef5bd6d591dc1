#pragma once

// CSetDesignSelector: derives a chart's box-level designs from the boxes a sub-chart shows.
// For every level it picks representative boxes (one whose branch looks the level takes, one
// for the box look, one per layout generation slot), copies their looks into the level's
// design and drops the designs of levels deeper than the sub-chart needs.
//
// The selector receives the representatives' properties through EnumProps and writes each one
// itself as a property command on the design, refusing it so that nothing else is written.
// A run is one step of the chart's project: a cancel or a failure takes the whole step back.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XPtr.h"

#include <unordered_map>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CDesignList;
class CPosition;
class CProjectServices;
class XChart;
class XChBoxDesign;
class XChSubChart;

class CSetDesignSelector final : public IXPropSelector, public CObj
{
public:
    /// How a run ended.
    enum class ERun {
        Done,
        Cancelled, ///< the host reported the read as cancelled
        Failed,    ///< no chart or project, a design that could not be made, a refused command
    };
    /// The deepest level a chart keeps a design of its own for.
    static constexpr int deepestDesignLevel = 15;

    /// `chart` null: the sub-chart's own chart. `abortable`: the host may cancel the run.
    CSetDesignSelector(XChSubChart *subChart, XChart *chart, bool abortable);
    ~CSetDesignSelector() override;
    CSetDesignSelector(const CSetDesignSelector &) = delete;
    CSetDesignSelector &operator=(const CSetDesignSelector &) = delete;

    /// Classifies the sub-chart's boxes and writes the designs, mapping field ids through
    /// `assigner` when given. Runs once per selector.
    ERun Run(IXFieldAssigner *assigner);
    /// The boxes of `subChart` whose own looks a run copies into its chart's level designs
    /// (each level's box look and its fields' looks), each once; none for a sub-chart that is
    /// not one of the engine's or that its chart no longer holds.
    static std::vector<CPosition *> LookBoxes(XChSubChart *subChart);
    /// The project of the chart written to; null when the chart belongs to none.
    CProjectServices *Project() const { return m_project; }
    /// Whether the last run got as far as changing the chart (a design reached or written).
    bool Changed() const { return m_changed; }

    // IXPropSelector
    /// Writes the offered property into the design item that stands for its kind; always
    /// false, so that the enumeration hands nothing on.
    bool preAnalyze(XProperty *property) override;
    bool hasPropId(EXProperty) override { return true; }

private:
    struct CancelledRun
    {};
    struct FailedRun
    {};

    /// Every box of the sub-chart classified into the representatives (empty ones when its
    /// chart no longer holds it).
    void classifyAll();
    void classify(CPosition *position);
    /// The level a design stands for: 1 under the sub-chart's root, group boxes not counted;
    /// -1 for the root and for groups.
    int levelOf(CPosition *position);
    /// How many boxes above `box` count as a level; remembered for the run.
    int countedAbove(CPosition *box);
    void pollCancel();
    void takeAttachedFieldDefs();
    void fillEmptyAssistantSlots();
    void updateLevel(int level, std::size_t index);
    void offerBox(CPosition *box, CDesignList *list, bool copyAll);
    void offerFieldLooks(CPosition *box, XChBoxDesign *design);
    void copyLayout(CPosition *box, CDesignList *list, std::int32_t member);
    void dropDeeperDesigns(int fromLevel);
    XPtr<XChBoxDesign> designOf(int level);
    void execute(XObj *target, XProperty *property);
    void writePosLayout(XProperty &offered, CDataUnknown *item);
    CDataUnknown *itemFor(EXProperty kind);

    XPtr<XChSubChart> m_subChart;
    XPtr<XChart> m_chart;
    CProjectServices *m_project = nullptr; ///< the chart's project; every change is executed on it
    bool m_sameProject = false;
    bool m_abortable = false;
    IXFieldAssigner *m_assigner = nullptr;
    CDesignList *m_target = nullptr; ///< the design list written to now; not counted
    bool m_copyAll = false;
    bool m_changed = false;
    // The representatives, entry i for level i - 1 (0: every box, 1: assistants).
    std::vector<CPosition *> m_allBoxes;
    std::vector<CPosition *> m_appearance;
    std::vector<CPosition *> m_firstLayout;
    std::vector<CPosition *> m_secondLayout;
    std::unordered_map<CPosition *, int> m_countedAbove; ///< per box walked during a run
};

/// The box-level designs of `chart` (the sub-chart's own when null) from the boxes of
/// `subChart`, as one step; false when the run was cancelled or failed, and then nothing of it
/// stays (inside a caller's step, that whole step is taken back). False, and nothing done, for
/// a sub-chart that is not one of the engine's or a chart that keeps no designs.
bool SetBoxDesignsOfSubChart(XChSubChart *subChart, XChart *chart, IXFieldAssigner *assigner,
                             bool abortable);

} // namespace kvx
