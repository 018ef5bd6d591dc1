#pragma once

// CZTViewFind: the finds a view runs on its chart's model, handed out by the view
// (CZTView::Finding) to the command line and the viewer's requests (ZTViewFind.cpp,
// ZTViewPredef.cpp): the command line's find by field criteria or by a person's name, the
// select-box request by a field's value, a person's position and the project's pending
// predefined selection. Each selects what it found in the view. The view holds one for its
// life; it keeps the command line's find while it runs, whether it found a box, and what a
// search found.

#include "Tessarin/Elements/ZTElementLists.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CZTView;
class XChPerson;

class CZTViewFind
{
public:
    explicit CZTViewFind(CZTView &view)
        : m_view(view)
    {}
    CZTViewFind(const CZTViewFind &) = delete;
    CZTViewFind &operator=(const CZTViewFind &) = delete;

    /// One criterion of a command-line find: the text sought in a field definition's values.
    struct STQyvFindStruct
    {
        QString text;
        int fieldDefId = -1;
    };
    /// Selects the first box (of the view's sub-chart only with `inSubChartOnly`) whose
    /// values match every criterion, ignoring case (a text field's value containing the
    /// criterion, any other equal to it); without criteria, the first person whose name
    /// contains `text`.
    void doFindFromCommandLine(const QString &text, const std::vector<STQyvFindStruct> &criteria,
                               bool inSubChartOnly);
    /// Whether the command line's last find selected a box.
    bool IsCommandLineFound() const;
    /// Selects the first box of the chart with `value` (exactly) in its field named
    /// `fieldName` (any field for an empty name); answers whether one was found.
    bool doQySelectBox(const QString &fieldName, const QString &value, int flag);
    /// Selects the position of `person` in the view's sub-chart (else the last one of the
    /// view's chart).
    void DoSelectPerson(XChPerson *person);
    /// Selects the positions whose ids the project's pending predefined selection lists (one
    /// chosen alone first, then all of them when there are several), once: the pending text
    /// is removed (ZTViewPredef.cpp).
    void SelectPredefPositions();
    /// What a search found, for the search commands.
    CXPositionArray &getFindPosArray() { return m_findPositions; }
    CXFieldArray &getFindFieldArray() { return m_findFields; }

private:
    CZTView &m_view;
    /// The text of the command line's find while it runs, and whether it found a box.
    QString m_commandLineFind;
    bool m_commandLineFound = false;
    CXPositionArray m_findPositions;
    CXFieldArray m_findFields;
};

} // namespace kvx
