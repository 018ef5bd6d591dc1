#pragma once
// CDataSearchHolder: the saved state of a search of the search panel, as a document keeps its
// last one: whether a search is held, the force-mode flag and the re-run mark its holder stores
// with it, two numbers the panel does not use (the found index starts at -1, before the first),
// the panel's mode, scope, flags and criterion, and a counted reference to the model object the
// search was bound to. Copies share the criterion and the object with counts of their own.

#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {

class CDataSearchHolder
{
public:
    CDataSearchHolder() = default;
    CDataSearchHolder(const CDataSearchHolder &) = default;
    CDataSearchHolder &operator=(const CDataSearchHolder &) = default;
    ~CDataSearchHolder() = default;

    bool m_bHoldsSearch = false; ///< the record holds a search
    bool m_bFirstFlag = false;   ///< force mode: the panel applies the stored mode again
    bool m_bSecondMark = false;  ///< re-run: the search runs again when the record comes back
    int m_nFoundIndex = -1;      ///< the last found entry, -1 before the first
    int m_nFoundCount = 0;       ///< the entries found
    QString m_strExpression;     ///< the search's text
    XPtr<XObj> m_pScope;         ///< the model object the search is bound to, or none

    // ---- the search panel's own ----
    bool m_bAdvanced = false;          ///< advanced mode (four criterion rows)
    int m_nSearchWhat = 4;             ///< the "Search What" code (4: all records)
    bool m_bDragCreatesCopy = true;    ///< a dragged row lets the drop make a copy
    bool m_bHighlight = true;          ///< the panel's highlight flag
    bool m_bNoResultsMessage = false;  ///< the panel paints "There are no results to display"
    bool m_bMatchCase = false;         ///< "Match Case" of the advanced criterion
    bool m_bMatchWholeWord = false;    ///< "Match Whole Word" of the advanced criterion
    XPtr<CExpression> m_pExpression;   ///< the criterion, or none
};

} // namespace kvx
