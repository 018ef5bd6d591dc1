#pragma once
// ZT4::CBodyWriter: turns one project into the tree of one XML chart document: the header and
// the root "ztml:chart" (with exactly its two namespace declarations and its schema location),
// the sections in document order (parameters, fieldDefs, hierarchy, people, titles, layouts,
// styles), the fourteen style lists inside styles and the line breaks between them, and the
// parameters frame (the seven export targets, the two project parameters kept at 0).

#include <QtCore/QString>

#include <memory>

struct _xmlNode;

namespace kvx {
class XProject;
}
namespace zt::platform {
class XmlDocument;
}

namespace ZT4 {

class CBodyWriter
{
public:
    CBodyWriter(kvx::XProject *project);
    CBodyWriter(const CBodyWriter &) = delete;
    CBodyWriter &operator=(const CBodyWriter &) = delete;
    ~CBodyWriter();

    /// Builds the document; false as soon as a step fails.
    bool Run();
    /// The document built (null before Run); handed over to the caller.
    std::unique_ptr<zt::platform::XmlDocument> TakeDocument();

    /// An element "ztml:<name>" of the document, not appended.
    _xmlNode *CreateElement(const char *name);
    /// Appends "\n" and `indent` to `parent`.
    void AppendIndent(_xmlNode *parent, const QString &indent);
    void AppendIndented(_xmlNode *parent, _xmlNode *child, const QString &indent);

private:
    /// Frees the sections not in the tree and forgets every section.
    void forgetSections();
    bool writeRoot();
    bool writeParametersFrame();
    void appendSection(_xmlNode *element);
    void appendText(_xmlNode *parent, const QString &text);

    kvx::XProject *m_project;
    std::unique_ptr<zt::platform::XmlDocument> m_document;
    QString m_indent = QStringLiteral("  ");
    _xmlNode *m_parameters = nullptr;
    _xmlNode *m_fieldDefs = nullptr;
    _xmlNode *m_hierarchy = nullptr;
    _xmlNode *m_people = nullptr;
    _xmlNode *m_titles = nullptr;
    _xmlNode *m_layouts = nullptr;
    _xmlNode *m_styles = nullptr;
    _xmlNode *m_lists[14] = {};
};

} // namespace ZT4
