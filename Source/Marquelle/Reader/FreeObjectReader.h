#pragma once
// ZT4::CFreeObjectReader: the "freeObject" elements of a document, read once the hierarchy is
// built. Each becomes a new drawing of the chart, made in document order so that the drawings
// stack as they did (the first element of an identifier wins, an element without one is
// passed over): its kind from "type" (a box for any word it does not know), its rectangle
// (edges given the wrong way round swapped), the box, line, text or picture looks it names and
// its text or picture, and its anchor to the box element "anchor" names. A drawing without
// such an anchor lies on the page. A line's direction is that of the line look it names. Every
// change goes through the project's commands.

#include <QtCore/QString>

#include <set>

struct _xmlNode;

namespace kvx {
class CSubChart;
}

namespace ZT4 {

class CAuxLineReader;
class CReadContext;

class CFreeObjectReader
{
public:
    /// `boxes`: the boxes built, by their elements' identifiers; `subChart`: the sub-chart they
    /// were built in, whose chart takes the drawings.
    CFreeObjectReader(CReadContext &context, const CAuxLineReader &boxes, kvx::CSubChart &subChart);

    /// Reads every free object of the document.
    void ReadFreeObjects();

private:
    void readFreeObject(_xmlNode *element);
    /// Whether `identifier` names a box element of the company.
    bool isPosition(const QString &identifier);

    CReadContext &m_context;
    const CAuxLineReader &m_boxes;
    kvx::CSubChart &m_subChart;
    /// The identifiers of the box elements of the company, once gathered.
    bool m_gathered = false;
    std::set<QString> m_positions;
};

} // namespace ZT4
