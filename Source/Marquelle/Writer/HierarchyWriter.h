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
//
// When the body writer streams, the company's content is written straight into bytes as the
// markup the tree's save would write, and the company stays in the tree empty.

#include "Marquelle/Writer/BoxLayoutCopies.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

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
    /// An element's attributes in the order they are written.
    using Attributes = std::vector<std::pair<const char *, QString>>;

    /// The position of `box` in `parent`; its element in `element` (null when streamed).
    bool writePosition(_xmlNode *parent, kvx::CPosition &box, const QString &indent,
                       _xmlNode *&element, kvx::CPosition *&subChartTop);
    /// A group element of `type` for `box` in `parent`, in `group` (null when streamed).
    bool writeGroup(_xmlNode *parent, kvx::CPosition &box, const QString &type,
                    const QString &indent, _xmlNode *&group);
    /// The spacing record a box with spacings of its own names; empty for any other box.
    QString spacingOf(kvx::CPosition &box, bool withSize);
    /// Starts element `name` after a line feed and `indent`, into `parent` or, streamed, as
    /// markup (an `empty` element closed in its start tag); false when a step failed.
    bool open(_xmlNode *parent, const char *name, const Attributes &attributes,
              const QString &indent, bool empty, _xmlNode *&element);
    /// The line feed and `closing` that end the content of `parent`; streamed, followed by
    /// the end of element `name` unless that is null.
    bool close(_xmlNode *parent, const char *name, const QString &closing);

    CBodyWriter &m_writer;
    CPersonWriter &m_people;
    _xmlNode *m_peopleSection;
    /// Streamed: the company's content, the markup the tree's save would write.
    QByteArray *m_bytes;
    int m_next = 1;
    std::unordered_map<long, int> m_numbers;
    /// The layouts the boxes are drawn with, copied once each.
    CBoxLayoutCopies m_layouts;
    /// The boxes whose layout was collected so far.
    std::int32_t m_laidOut = 0;
};

} // namespace ZT4
