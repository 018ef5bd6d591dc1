#pragma once
// ISummaryEdit: how the Summary panel has the host define or edit a project's summary (the
// summary dialog, one undo step; a cancelled dialog leaves the project as it was). The panel
// finds it among the application's services; without one, the summary is only shown.

namespace kvx {

class XChSummary;
class XProject;

class ISummaryEdit
{
public:
    /// Edits `summary` of `project` (null: makes one); true when the user confirmed.
    virtual bool EditSummary(XProject *project, XChSummary *summary) = 0;

protected:
    ~ISummaryEdit() = default;
};

} // namespace kvx
