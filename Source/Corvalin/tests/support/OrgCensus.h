#pragma once

// COrgCensus: what a project holds, counted from the project down (scenarios, hierarchies,
// records, charts and their boxes, persons and their field values), so that a test compares
// two organisations, or one before and after undo, without trusting what built them.

#include <vector>

namespace kvx {

class CProject;

namespace test {

struct COrgCensus
{
    int scenarios = 0;
    int hierarchies = 0;
    int records = 0;
    int persons = 0;
    /// Field values that hold something (a person keeps an empty one for every other field).
    int fieldValues = 0;
    int fieldDefs = 0;
    /// Record boxes of each chart, charts in the order their hierarchy lists them.
    std::vector<int> boxesPerChart;
    /// The real subordinates of each manager of the first chart, walked from the top.
    std::vector<int> spans;
    /// Filled field values of each person, persons in the order the scenario lists them.
    std::vector<int> valuesPerPerson;
    int assistantGroups = 0;

    static COrgCensus Take(CProject &project);

    bool operator==(const COrgCensus &) const = default;
};

} // namespace test
} // namespace kvx
