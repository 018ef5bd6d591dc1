#pragma once
// Reads a large document without ever holding one section of it (a child of the root element
// holding many elements of the same kind) as a tree: the first pass builds the tree of
// everything else, the section left empty, while the schema validates the whole document as it
// streams, and hands what lies inside the section to a sink (XmlSectionSink) that may keep it
// in a form of its own; a second pass, where one is wanted, hands each element of the section
// to the caller as it ends, the element alone, and frees it before the next one is parsed. Both passes parse
// as XmlDocument::ParseMode::LongTextsWithoutDocumentType does. The streamed check is the
// schema's in every rule but one: values of type xs:ID are not checked for uniqueness (no tree
// keeps them); the chart schema has none. A reader may check the section itself instead (an
// XmlSectionChecker fed the section's events) beside the schema that leaves the section to it.
// Every pass holds to bounds (XmlSectionBounds): an element carrying more attributes than they
// allow, or more namespace declarations in scope, ends the pass as past the bounds (libxml2 2.9
// checks an element's attributes against each other, in time that grows with the square of
// their number, and looks each prefix up among every declaration in scope), and so does a stop
// the caller asks for, asked each time the parser takes a piece of the bytes.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

struct _xmlNode;

namespace zt::platform {

class XmlDocument;
class XmlSchema;
class XmlSectionChecker;
class XmlSectionSink;

/// Where the first pass found the section in the bytes (offsets into them): the end of the
/// root's start tag and the start of the section's. The second pass then parses the prolog and
/// the root's start tag, and goes on at the section. Unknown (-1) where the parser converted
/// the bytes itself or the section is empty or missing.
struct XmlSectionPlace
{
    qsizetype rootOpened = -1;
    qsizetype sectionStart = -1;
};

/// What a pass holds to. The counts are far above what any document of ours holds (an element
/// of the chart documents carries at most a dozen attributes, under one namespace).
struct XmlSectionBounds
{
    static constexpr int defaultMost = 512;
    /// The attributes one element may carry, its namespace declarations counted.
    int attributes = defaultMost;
    /// The namespace declarations that may be in scope at once.
    int namespaces = defaultMost;
    /// Asked as the parser takes each piece of the bytes (a few KiB); true ends the pass as
    /// stopped. None: the pass runs to its end.
    std::function<bool()> stopAsked;
};

/// A check of the section made by its reader in place of the schema's: the schema with the
/// section's content left unchecked, and the checker fed the section's events.
struct XmlSectionCheck
{
    const XmlSchema *schema = nullptr;
    XmlSectionChecker *checker = nullptr;
};

class XmlSectionReader
{
public:
    /// What the first pass found. Past its bounds and stopped, it hands out no tree; past its
    /// bounds, the first error says which bound.
    enum class Outcome { NotWellFormed, NotValid, Valid, PastBounds, Stopped };

    using Place = XmlSectionPlace;
    using Bounds = XmlSectionBounds;

    /// The tree of `bytes` with the children of the root's child element `section` (in the
    /// chart namespace) left out, validated by `schema` as it streams (a document without a
    /// schema is never valid); null when the bytes are not well-formed, with the first error
    /// in `error`. `outcome` tells which. With a `check`, the section is checked by its
    /// checker and the rest by its schema; where the checker leaves the section to the schema,
    /// the bytes are parsed again under `schema`. What lies inside the section (the first, where
    /// the root holds more than one) is handed to `sink` as the parse meets it, once the
    /// checks have seen it: the sink alone keeps anything of it (whether the document was valid
    /// is known only when the pass ends). The pass holds to `bounds`.
    static std::unique_ptr<XmlDocument>
    parseWithoutSection(const QByteArray &bytes, const XmlSchema *schema, const char *section,
                        Outcome &outcome, QString *error = nullptr, Place *place = nullptr,
                        const XmlSectionCheck *check = nullptr, XmlSectionSink *sink = nullptr,
                        const Bounds &bounds = Bounds());

    /// Hands `visit` each element child of the root's child element `section`, in document
    /// order, as it is parsed; the parse ends with the section. An exception `visit` throws
    /// ends the parse and is thrown on once the parser is released. False when the bytes are
    /// not well-formed up to the section's end. With the `place` the first pass found in the
    /// same bytes, what lies between the root's start tag and the section is not parsed again.
    /// The elements of the section named in `textless` (in the chart namespace) get no text
    /// nodes of their own: for elements whose content the schema holds to elements, the white
    /// space between them, which the caller never reads. The pass holds to the default bounds
    /// (past them, or stopped, it answers false).
    static bool visitSection(const QByteArray &bytes, const char *section,
                             const std::function<void(_xmlNode *)> &visit,
                             const Place &place = Place(),
                             const QByteArrayList &textless = QByteArrayList());
};

} // namespace zt::platform
