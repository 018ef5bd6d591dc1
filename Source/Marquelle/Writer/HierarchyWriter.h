#pragma once
// ZT4::CHierarchyWriter: the hierarchy section of one document and, box by box, its people.
// The boxes of the document's sub-chart are written as nested elements, each inside the box
// it reports to, under one "company": a "position" per box (its person first, numbered with
// it), a "group" of type "assistants" or "department" per group box, a "group" of type
// "comanagers" holding the co-managers that follow a co-box, then the co-box's "position" of
// type "cobox". A box that starts a sub-chart holds that sub-chart's boxes before its own.
// Groups and positions share one record numbering from 1, in document order.
//
// The walk keeps its own stack, so a chart of any depth costs no call depth; the deepest
// hierarchy a document may carry is MaxDepth levels of boxes below the company, which the
// reader parses and validates whole (see DeepestLevel and the save check).

#include <QtCore/QString>

#include <cstdint>
#include <unordered_map>

struct _xmlNode;

namespace kvx {
class CPosition;
class CSubChart;
class XProject;
}

namespace ZT4 {

class CBodyWriter;
class CPersonWriter;

class CHierarchyWriter
{
public:
    /// The most nested boxes (positions and groups) a document carries below its company:
    /// with the root, the hierarchy section, the company and the deepest box's view, 2048
    /// nested elements, the most libxml2 parses under the huge option in the releases that
    /// bound it (the Debian 12 release, measured, parses and validates 100,000 and more).
    static constexpr int MaxDepth = 100000;

    CHierarchyWriter(CBodyWriter &writer, CPersonWriter &people, _xmlNode *peopleSection);

    /// Writes the company of `subChart` into `hierarchy` and names its chart record in
    /// `charts` ("defaultInfoRef"); false when a step of the document model fails.
    bool Write(kvx::CSubChart &subChart, _xmlNode *hierarchy, _xmlNode *charts);

    /// The number each written box took, by the box's identifier.
    const std::unordered_map<long, int> &Numbers() const { return m_numbers; }

    /// How deep the elements of the boxes of `subChart` nest below the company (a box that
    /// starts a sub-chart holds that sub-chart's boxes): 0 for none.
    static int DeepestLevel(kvx::CSubChart &subChart);

private:
    /// The position of `box` in `parent`; its element in `element`.
    bool writePosition(_xmlNode *parent, kvx::CPosition &box, const QString &indent,
                       _xmlNode *&element, kvx::CPosition *&subChartTop);
    /// A group element of `type` for `box` in `parent`.
    _xmlNode *writeGroup(_xmlNode *parent, kvx::CPosition &box, const QString &type,
                         const QString &indent);
    bool setSpacing(_xmlNode *element, kvx::CPosition &box, bool withSize);

    CBodyWriter &m_writer;
    CPersonWriter &m_people;
    _xmlNode *m_peopleSection;
    int m_next = 1;
    std::unordered_map<long, int> m_numbers;
};

} // namespace ZT4
