#pragma once
// ISearchPanelEdit: what the Search panel asks of the main program for the search definition
// of a project (the index whose items are the result grid's columns): a default definition, or
// the definition changed by the user. Each change runs on the chart model of the project's
// document as one undoable step. The panel finds the face through the application's service
// context (XChartApp::Services()).

namespace kvx {

class XChIndex;
class XProject;

class ISearchPanelEdit
{
public:
    /// With `createDefault`, gives `index` (the project's search index) a default definition,
    /// a column for each field the search shows, in one step; otherwise lets the user change
    /// the definition and keeps it in one step. True when the definition was made or changed;
    /// false, nothing changed, when it was refused or cancelled.
    virtual bool EditSearchIndex(XProject *project, XChIndex *index, bool createDefault) = 0;

protected:
    ~ISearchPanelEdit() = default;
};

} // namespace kvx
