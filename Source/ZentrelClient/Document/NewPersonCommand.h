#pragma once
// CNewPersonCommand: "Insert new person" of the chart document: a person with no values made
// in the scenario of the chart shown, through the application's directory editing (one
// undoable step "New person"; the person is listed among the chart's orphans). Enabled while
// the active view shows a chart that may be changed, not its master page, the chart has
// fields that take their values from the person records and the application edits
// directories.

namespace kvx {

class CZentrelDoc;
class CZentrelView;

class CNewPersonCommand
{
public:
    explicit CNewPersonCommand(CZentrelDoc &document)
        : m_document(document)
    {}

    bool IsEnabled() const;
    /// True when the person was made.
    bool Run();

private:
    /// The active chart view when it may take a new person; null otherwise.
    CZentrelView *View() const;

    CZentrelDoc &m_document;
};

} // namespace kvx
