#pragma once
// ZT4::CAuxLineReader: the "auxLine" elements of a document, read once the hierarchy is built.
// Each becomes a new auxiliary line of the chart between the records of the two boxes its
// ends name, with its edges, its three displacement values and the line look it names; its
// switch and routing mode are those of a newly made line. An element whose end names no box
// element of the company, or whose box was not built, is left out. Every change goes through
// the project's commands.

#include <QtCore/QString>

#include <unordered_map>

struct _xmlNode;

namespace kvx {
class CPosition;
class CSubChart;
} // namespace kvx

namespace ZT4 {

class CPos;
class CReadContext;

class CAuxLineReader
{
public:
    /// `root`: the company read, whose tree holds the boxes built in `subChart`; it is walked
    /// when a box is first asked for, and stays as it is until then.
    CAuxLineReader(CReadContext &context, CPos *root, kvx::CSubChart &subChart);

    /// Reads every line of the document, in document order.
    void ReadAuxLines();

    /// The model box built for the box element of `identifier`; null for none.
    kvx::CPosition *BoxOf(const QString &identifier) const;

private:
    void readLine(_xmlNode *element);

    CReadContext &m_context;
    kvx::CSubChart &m_subChart;
    CPos *m_root;
    mutable bool m_gathered = false;
    mutable std::unordered_map<QString, kvx::CPosition *> m_boxes;
};

} // namespace ZT4
