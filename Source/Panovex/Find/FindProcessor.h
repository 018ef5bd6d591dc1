#pragma once
// IFindProcessor: what one find mode (1 Find, 2 Replace, 4 Advanced Find) answers the search: the area walked
// (0 the entire chart, 1 the active sub-chart, 2 the selection), how it searches (0 every
// shown field, 1 one field), the hits one box yields, and the conditions a collection of hits
// was made under (a hit list stays valid while they hold), and the find window's page of its
// mode.

#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <list>
#include <memory>

class QWidget;

namespace kvx {
class XChPosition;
}

namespace nsFind {

class EditFieldSelector;
using FindHits = std::list<std::shared_ptr<EditFieldSelector>>;

/// The conditions of one collection of hits.
struct FindConditions
{
    int area = -1;
    int method = -1;
    int field = -1;
    int blank = 0;
    int matchCase = 0;
    int wholeWord = 0;
    QString findWhat;
    /// The criteria searched by (Advanced Find): every change of the rows or options is a
    /// new one. Held, so that no later criteria takes its place in memory unnoticed.
    kvx::XPtr<CExpression> criteria;
    bool operator==(const FindConditions &) const = default;
};

class IFindPage;

class IFindProcessor
{
public:
    virtual ~IFindProcessor() = default;
    virtual int GetSearchArea() const = 0;
    virtual int GetSearchMethod() const = 0;
    /// Appends the hits of `position` to `hits`; true when it appended any.
    virtual bool CollectSelectors(kvx::XChPosition *position, FindHits &hits) const = 0;
    /// The conditions a collection made now is made under.
    virtual FindConditions Conditions() const = 0;
    /// Whether the hits may be replaced (the Replace mode).
    virtual bool Replaces() const = 0;
    /// Makes the page of this mode, a child of `parent` over the settings this processor
    /// searches by; the parent owns it. None without a parent.
    virtual IFindPage *CreateDialog(QWidget *parent) const = 0;
};

} // namespace nsFind
