#pragma once
// ZT4::CReadContext: the reading of one document: the document every absolute query runs
// against, the queries the section readers share (texts with their filters, integers, reals,
// colours), the reference tables of the kinds read so far, and the stop test, which every
// text query asks and which ends the read by raising CReadStopped.
//
// A styles table is filled in one fixed way: every element of the list with an identifier not
// yet in the table is entered (the first of a repeated identifier wins, an element without
// one is skipped unread); the list's default (the entry its "defaultInfoRef" names, else an
// object without an element, which takes the kind's built-in values) is read first and once;
// then every other entry is read, in identifier order.

#include "Marquelle/Reader/AmountReader.h"
#include "Marquelle/Reader/ArrowReader.h"
#include "Marquelle/Reader/BackgroundReader.h"
#include "Marquelle/Reader/BoxReader.h"
#include "Marquelle/Reader/BranchReader.h"
#include "Marquelle/Reader/ChartReader.h"
#include "Marquelle/Reader/FieldDefReader.h"
#include "Marquelle/Reader/LayoutReader.h"
#include "Marquelle/Reader/FileReader.h"
#include "Marquelle/Reader/FontReader.h"
#include "Marquelle/Reader/LineReader.h"
#include "Marquelle/Reader/PhotoReader.h"
#include "Marquelle/Reader/RefTable.h"
#include "Marquelle/Reader/ShadowReader.h"
#include "Marquelle/Reader/SpaceReader.h"
#include "Marquelle/Reader/TextReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <exception>
#include <functional>

struct _xmlNode;

namespace kvx {
class CFieldDef;
class CProject;
}
namespace zt::platform {
class XmlDocument;
}

namespace ZT4 {

/// Raised by the queries when the reader's stop was asked for.
struct CReadStopped : std::exception
{
    const char *what() const noexcept override { return "read stopped"; }
};

class CReadContext
{
public:
    explicit CReadContext(const zt::platform::XmlDocument &document,
                          std::function<bool()> stopRequested = {});
    CReadContext(const CReadContext &) = delete;
    CReadContext &operator=(const CReadContext &) = delete;
    ~CReadContext();

    const zt::platform::XmlDocument &Document() const { return m_document; }

    /// Raises CReadStopped when the stop was asked for.
    void CheckStop() const;

    /// The text of `node` (element text or attribute value) through its "filter": "A85"
    /// decoded into `codePage` (0, or one unknown here, the ANSI code page), "tab" unescaped,
    /// else unchanged; `text` unchanged when the node gives none.
    void ReadText(_xmlNode *node, QString &text, unsigned codePage = 0) const;
    /// ReadText without the stop test, for a reader that has just made it.
    static void ReadValueText(_xmlNode *node, QString &text, unsigned codePage);
    /// ReadValueText of an element's `content` and its "filter" attribute's value (null for
    /// none); `spare` holds the bytes a decoding needs.
    static void ReadValueText(QByteArrayView content, QByteArrayView filter, QString &text,
                              unsigned codePage, QByteArray &spare);
    /// The value of `element`'s first attribute named `name`, as the tree's property question
    /// gives it (of any namespace when `anyNamespace`, else of none, as the path "@name"
    /// selects it); null without one. It is borrowed from the node when the node holds it in
    /// one piece, else kept in `spare`.
    static const char *AttributeOf(_xmlNode *element, const char *name, bool anyNamespace,
                                   QByteArray &spare);
    /// ReadText of the first node `path` selects from `node` (the document when null);
    /// `text` unchanged when it selects none.
    void ReadAttrText(_xmlNode *node, const char *path, QString &text,
                      unsigned codePage = 0) const;
    /// The text `path` selects, empty when it selects none.
    QString AttrText(_xmlNode *node, const char *path) const;
    /// The number the selected text begins with; `value` unchanged when there is none.
    void ReadInt(_xmlNode *node, const char *path, std::int32_t &value) const;
    void ReadReal(_xmlNode *node, const char *path, double &value) const;
    /// The colour of the child element `path` ("colorref", else "red", "green", "blue");
    /// `colour` unchanged without the child.
    void ReadColor(_xmlNode *node, const char *path, std::uint32_t &colour) const;

    /// Calls `visit` with every node `path` selects from `node`, in document order; nothing
    /// for a null node.
    void ForEachNode(_xmlNode *node, const char *path,
                     const std::function<void(_xmlNode *)> &visit) const;
    /// The identifier of `element`: false when it has none or `table` holds it already.
    template <class Object>
    bool ReadElementId(_xmlNode *element, const CRefTable<Object> &table, QString &identifier) const
    {
        identifier.clear();
        CheckStop();
        QByteArray spare;
        if (const char *id = AttributeOf(element, "id", false, spare))
            identifier = QString::fromUtf8(id);
        return !identifier.isEmpty() && !table.Contains(identifier);
    }

    /// Fills the shadows, then the fonts, then the texts.
    void ReadTextLooks();
    /// Fills the files, the photos, the backgrounds, the arrows, the lines and then the boxes (after the
    /// text looks, whose shadows they name). Pictures are made in the project, when given.
    void ReadLinesAndBoxes();

    /// Fills the amounts, the branches, the spaces and then the charts (after the lines and
    /// boxes, whose lines the branches and whose boxes the charts name).
    void ReadBranchesAndCharts();

    /// Fills the field definitions (after the text looks, photos and amounts, whose formats
    /// they take): every definition is made and read in identifier order, the first name
    /// field read is moved to the front of the project's fields, and then the formulas are
    /// applied, each after the formulas of the fields it uses; formulas that use one another
    /// in a ring are not applied. Names are decoded in the document's code page.
    void ReadFieldDefs();

    /// Fills the box layouts (after the field definitions their cells name): each one is made
    /// in the project and offered as the position style of the boxes that name it.
    void ReadLayouts();

    /// The code page of the document's character set: the font character set other than 0
    /// that most text looks of the texts table have (the smallest on a tie); 0 for none.
    unsigned DocumentCodePage() const;

    /// Where notices go (code and text); none: they are dropped.
    void SetMessageSink(std::function<void(int, const QString &)> sink)
    {
        m_messageSink = std::move(sink);
    }
    void AddMessage(int code, const QString &text) const
    {
        if (m_messageSink)
            m_messageSink(code, text);
    }

    /// The first name field read, which is moved to the front; none at first.
    kvx::CFieldDef *FirstNameField() const { return m_firstNameField; }
    void SetFirstNameField(kvx::CFieldDef *definition) { m_firstNameField = definition; }

    /// The project pictures are made in (none: files give no pictures).
    kvx::CProject *Project() const { return m_project; }
    void SetProject(kvx::CProject *project) { m_project = project; }

    CRefTable<CShd> &Shadows() { return m_shadows; }
    CRefTable<CFnt> &Fonts() { return m_fonts; }
    CRefTable<CTxt> &Texts() { return m_texts; }
    CRefTable<CUrl> &Files() { return m_files; }
    CRefTable<CPht> &Photos() { return m_photos; }
    CRefTable<CBck> &Backgrounds() { return m_backgrounds; }
    CRefTable<CArw> &Arrows() { return m_arrows; }
    CRefTable<CLin> &Lines() { return m_lines; }
    CRefTable<CBox> &Boxes() { return m_boxes; }
    CRefTable<CAmt> &Amounts() { return m_amounts; }
    CRefTable<CBrn> &Branches() { return m_branches; }
    CRefTable<CSpc> &Spaces() { return m_spaces; }
    CRefTable<CSub> &Charts() { return m_charts; }
    CRefTable<CFld> &FieldDefs() { return m_fieldDefs; }
    CRefTable<CLbl> &Layouts() { return m_layouts; }
    /// The layout read before from an element of the same `content` (CLbl's key of an
    /// element: all it holds but its identifier), whose read a layout of that content shares;
    /// null for none yet. KeepLayoutRead records `layout` as read from `content`.
    CLbl *LayoutReadAlike(const QByteArray &content) const { return m_layoutsRead.value(content); }
    void KeepLayoutRead(const QByteArray &content, CLbl *layout) { m_layoutsRead.insert(content, layout); }

private:
    template <class Object>
    void fillStyleTable(CRefTable<Object> &table, const char *elements, const char *defaultRef);

    const zt::platform::XmlDocument &m_document;
    std::function<bool()> m_stopRequested;
    CRefTable<CShd> m_shadows;
    CRefTable<CFnt> m_fonts;
    CRefTable<CTxt> m_texts;
    CRefTable<CUrl> m_files;
    CRefTable<CPht> m_photos;
    CRefTable<CBck> m_backgrounds;
    CRefTable<CArw> m_arrows;
    CRefTable<CLin> m_lines;
    CRefTable<CBox> m_boxes;
    CRefTable<CAmt> m_amounts;
    CRefTable<CBrn> m_branches;
    CRefTable<CSpc> m_spaces;
    CRefTable<CSub> m_charts;
    CRefTable<CFld> m_fieldDefs;
    CRefTable<CLbl> m_layouts;
    /// The layouts read, by their elements' content (held by m_layouts).
    QHash<QByteArray, CLbl *> m_layoutsRead;
    kvx::CProject *m_project = nullptr;
    kvx::CFieldDef *m_firstNameField = nullptr;
    std::function<void(int, const QString &)> m_messageSink;
};

} // namespace ZT4
