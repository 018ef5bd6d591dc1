#pragma once
// The setting of the tests of chart content: a real project whose organisation is grown by the
// hierarchy's own edits from the generator's first box, drawn by the generator's two charts.
// Every edit a test makes is one undoable step, as a user's action would be; boxes are named
// by their record ids, because undo and redo may hand back other objects.

#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx {
class CChart;
class CHierarchy;
class CPosition;
class CSubChart;
} // namespace kvx

namespace kvx::test {

class COrgGenerator;

class ChartContentFixture : public ProjectTeardownFixture
{
protected:
    ChartContentFixture();
    ~ChartContentFixture() override;

    void SetUp() override;
    void TearDown() override;

    /// How Add places the new box.
    enum class EPlace { Subordinate, Assistant, CoWorker, Manager };

    /// The id of the first box, below the root of every chart.
    int Top() const { return m_top; }
    CHierarchy &Hierarchy() const;
    /// The chart of that index (0: the one the organisation grew in).
    CChart &Chart(std::size_t index = 0) const;
    /// A new record's box placed next to the box of `anchorId`, in one step; its id (-1: none).
    int Add(int anchorId, EPlace place = EPlace::Subordinate);
    /// The box of `id` in the main tree of the chart of that index; null for none.
    CPosition *Box(int id, std::size_t chart = 0) const;
    /// Gives the box of `id` its own sub-chart in one step, as the user's command does.
    CSubChart *CreateSubChart(int id, std::size_t chart = 0);
    /// Runs `edit` as one undoable step.
    void Step(const std::function<void()> &edit);
    /// Undoes (n < 0) or redoes (n > 0) |n| steps inside a step of its own, as the application
    /// does; the project's answer.
    int UndoRedo(int n);
    /// The ids of the record boxes the chart's own walk hands out, in walk order.
    std::vector<int> WalkedRecordBoxes(std::size_t chart = 0) const;
    /// The chart's tree in text form: record ids, "*" after a clone, "+" after a box whose
    /// branch continues on its own sub-chart.
    std::string Tree(std::size_t chart = 0) const;

private:
    std::unique_ptr<COrgGenerator> m_org;
    int m_top = -1;
};

} // namespace kvx::test
