#pragma once
// ITrackChangesEdit: what the track changes panel asks of the main program when the user
// accepts or rejects tracked changes; the panel changes no chart itself. The application
// carries each choice out on the active chart as one undoable step ("Accept", "Reject"); an
// empty choice makes no step. The panel finds the face through the application's service
// context (XChartApp::Services()).

#include <vector>

namespace kvx {

class XObj;

class ITrackChangesEdit
{
public:
    /// Keeps the changes of `items` (tracked changes of the active chart) and drops them from
    /// the list; false, no step, for none or for items of another chart.
    virtual bool AcceptItems(const std::vector<XObj *> &items) = 0;
    /// Takes the changes of `items` back; the same answers.
    virtual bool RejectItems(const std::vector<XObj *> &items) = 0;

protected:
    ~ITrackChangesEdit() = default;
};

} // namespace kvx
