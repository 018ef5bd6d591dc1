#pragma once

// CStepEndWorker: the sub-chart upkeep a project does once, when its outermost undo step
// closes. While the step runs, the chart code notes the positions it deletes or takes out of
// their place, with a copy of the sub-chart each one linked to then. When the step closes the
// worker looks at the groups of peers that share one sub-chart and at the noted positions,
// deletes the linked sub-charts that no longer fit and makes the links that must be made again,
// with their former name, properties and box designs. Every change goes through the project's
// commands, so it joins the closing step. The notes of one step never carry over into the
// next.

#include "Corvalin/Model/IProjectNotices.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataUnknown;
class CProject;
class XChPosition;
class XChSubChart;

class CStepEndWorker final : public IProjectNotices
{
public:
    /// A copy of what a sub-chart carried, enough to make a link to it again.
    struct SubChartTemplate
    {
        /// One box design of the sub-chart: its kind (1 to 6) and copies of its properties.
        struct Design
        {
            int kind = 0;
            std::vector<XPtr<XProperty>> properties;
        };
        bool filled = false; ///< a sub-chart was captured into it
        QString name;        ///< the sub-chart's name, InvalidName() when it had none
        std::vector<XPtr<XProperty>> properties;
        std::vector<Design> designs;
    };
    enum ENoteKind : std::uint8_t {
        nkTakenOut = 0, ///< the position is taken out of its place
        nkDeleting = 1, ///< the position is being deleted
    };
    /// One note on a position.
    struct Note
    {
        std::uint8_t kind = nkTakenOut;
        bool hadLink = false;      ///< the position had a sub-chart link when noted
        SubChartTemplate subChart; ///< the linked sub-chart as it was then
    };

    /// The name a captured sub-chart without a name keeps.
    static QString InvalidName();
    /// "Sub-chart<n>": the name of a sub-chart made again without a name of its own.
    static QString NumberedName(int number);

    /// The worker of `project`, handing out the project's value folds and person reports.
    CStepEndWorker(CProject &project, CValueFolds &folds, CPersonValueReports &personReports);
    ~CStepEndWorker();
    CStepEndWorker(const CStepEndWorker &) = delete;
    CStepEndWorker &operator=(const CStepEndWorker &) = delete;

    /// Notes a position that is being deleted or taken out of its place, with a copy of the
    /// sub-chart it links to. Nothing is noted for an object without a factory or that is no
    /// position, outside a step, while an undo or redo runs, while changes are tracked, or
    /// while the worker itself works (its own deletions need no upkeep).
    void NotePosition(CDataUnknown *position, bool deleting);
    /// The chart's tree notes a box before it leaves its place or goes: NotePosition.
    void NoteForUpkeep(CDataUnknown *position, bool deleting) override
    {
        NotePosition(position, deleting);
    }
    // The other notices go to the project's update information, folds and counter.
    void NoteChanged(CDataUnknown *object, int mask) override;
    CValueFolds &ValueFolds() override;
    CPersonValueReports &PersonValueReports() override;
    int NextKeyNumber() override;
    int NextTransientKeyNumber() override;
    std::int32_t HighestKeyNumber() const override;
    /// Processes the notes of the closing step and forgets them; a step that failed only
    /// forgets them.
    void Run();
    /// The number of positions noted in the running step.
    std::size_t NotedCount() const { return m_notes.size(); }
    /// The notes of a position in the running step; null when it has none.
    const std::vector<Note> *NotesOf(CDataUnknown *position) const;

    /// Copies the sub-chart into `out`: its name, the properties it carries and fills, and
    /// its box designs of kinds 1 to 6 (a design that refers to an object whose kind word
    /// is not kindWordRepointable is left out).
    static void Capture(XChSubChart *subChart, SubChartTemplate &out);

private:
    struct Noted
    {
        XPtr<CDataUnknown> position; ///< held until the notes are processed
        std::vector<Note> notes;
    };
    struct Relink
    {
        XPtr<XChPosition> position;
        SubChartTemplate subChart;
    };

    static void visitParent(XChPosition *position, void *worker);
    void handlePeers(XChPosition *first);
    bool isDone(XChPosition *position) const;
    void markDone(XChPosition *position);
    const std::vector<Note> *notesOf(XChPosition *position) const;
    void addToDelete(XChSubChart *subChart);
    void enterRelink(XChPosition *position, const SubChartTemplate &subChart);
    void deleteSubCharts();
    void makeLinksAgain();
    void makeLinkAgain(XChPosition *position, const SubChartTemplate &subChart);

    CProject &m_project;
    CValueFolds &m_folds;
    CPersonValueReports &m_personReports;
    bool m_running = false;
    std::vector<Noted> m_notes;                ///< in the order the positions were first noted
    std::map<XObj *, std::size_t> m_noteIndex; ///< position -> its entry in m_notes
    std::map<XObj *, XPtr<XChPosition>> m_done;
    std::vector<XPtr<XChSubChart>> m_toDelete; ///< each once, in the order entered
    std::vector<Relink> m_relinks;             ///< each position once, in the order entered
};

} // namespace kvx
