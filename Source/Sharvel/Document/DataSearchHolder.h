#pragma once
// CDataSearchHolder: the saved state of a search of the search panel, as a document keeps its
// last one: whether a search is held, two flags the panel stores with it, the numbers it
// resumes from (the found index starts at -1, before the first) and a counted reference to the
// model object the search was bound to. Copies share the object with a count of their own.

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
    bool m_bFirstFlag = false;   ///< the first flag its holder stored with it
    bool m_bSecondMark = false;  ///< the second mark its holder set
    int m_nFoundIndex = -1;      ///< the last found entry, -1 before the first
    int m_nFoundCount = 0;       ///< the entries found
    QString m_strExpression;     ///< the search's text
    XPtr<XObj> m_pScope;         ///< the model object the search is bound to, or none
};

} // namespace kvx
