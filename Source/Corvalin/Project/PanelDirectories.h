#pragma once

// CPanelDirectories: the project's built-in directories, one per panel: -1 the Search panel's
// (its columns are the search definition; empty while none is defined), -2 the tree's and -3
// the staging area's. Charts that this program wrote before it kept them apart carry no mark
// of it (CIndex::panelDirectoriesParameter): there -3 held the search definition, shared with
// the staging area, and -1 the tree's columns. A project read from such a chart gets the search
// definition copied into -1 (an empty one leaves the Search panel undefined, as it was) and,
// when -1 showed fields, the tree's columns copied into -2, each column with its looks; the
// staging area keeps what it showed. Every chart read without the mark is taken for one of
// those; the project is marked then, so that it is written with the mark.

namespace kvx {

class CProjectServices;
class XChIndex;

class CPanelDirectories
{
public:
    explicit CPanelDirectories(CProjectServices &project)
        : m_project(project)
    {}

    /// Marks the project as keeping one directory per panel.
    void Mark();
    /// Takes the mark away (before a read, which brings the file's).
    void Unmark();
    /// Whether the project carries the mark.
    bool IsMarked() const;
    /// Gives an unmarked project one directory per panel as above and marks it; answers how
    /// many directories changed (0 for a marked project).
    int SeparateEarlierChart();

private:
    /// Makes `target` show the columns of `source`, in order and with their looks, and take
    /// its look as a whole.
    void copyColumns(XChIndex &target, XChIndex &source);

    CProjectServices &m_project;
};

} // namespace kvx
