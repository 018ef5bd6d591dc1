#pragma once
// ZT4::CBodyWriter: turns one project into the tree of one XML chart document: the header and
// the root "ztml:chart" (with exactly its two namespace declarations and its schema location),
// the sections in document order (parameters, fieldDefs, hierarchy, people, titles, layouts,
// styles), the fourteen style lists inside styles and the line breaks between them, and the
// parameters frame (the index's and profile's parameters, the seven export targets and the
// viewer's two switches). It owns the style record lists the body collects into (fonts,
// shadows, texts), written after the body, box outlines and lines with their fills, picture
// files and arrow heads, and the branches, spacings, page setups, sub-charts and number
// formats. Every step of the document model is checked: a failed one ends the build.
//
// The people section, the bulk of a document (a person of every box with all its values), is
// either kept in the tree like every other section, or streamed: each person is written as
// its markup and never enters the tree, and SaveDocument writes the document with the people
// in their place, byte for byte what the whole tree's save would have written.

#include "Marquelle/Writer/AmountRecord.h"
#include "Marquelle/Writer/ArrowRecord.h"
#include "Marquelle/Writer/BackgroundRecord.h"
#include "Marquelle/Writer/BoxRecord.h"
#include "Marquelle/Writer/BranchRecord.h"
#include "Marquelle/Writer/ChartRecord.h"
#include "Marquelle/Writer/FieldDefList.h"
#include "Marquelle/Writer/FileRecord.h"
#include "Marquelle/Writer/FontRecord.h"
#include "Marquelle/Writer/LayoutRecord.h"
#include "Marquelle/Writer/LineRecord.h"
#include "Marquelle/Writer/PhotoRecord.h"
#include "Marquelle/Writer/PrintRecord.h"
#include "Marquelle/Writer/RecordList.h"
#include "Marquelle/Writer/ShadowRecord.h"
#include "Marquelle/Writer/SpaceRecord.h"
#include "Marquelle/Writer/TextRecord.h"

#include <QtCore/QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct _xmlNode;

namespace kvx {
class CBoxStyle;
class CFieldDef;
class CPictureStyle;
class CPosition;
class CSubChart;
class CLineStyle;
class CShadowStyle;
class CTextStyle;
class XObj;
class XProject;
}
namespace zt::platform {
class XmlDocument;
}

namespace ZT4 {

class CBodyWriter
{
public:
    enum class EPeople { kept, streamed };

    explicit CBodyWriter(kvx::XProject *project, EPeople people = EPeople::kept);
    CBodyWriter(const CBodyWriter &) = delete;
    CBodyWriter &operator=(const CBodyWriter &) = delete;
    ~CBodyWriter();

    /// Builds the document; false as soon as a step fails.
    bool Run();
    /// The document built (null before Run); handed over to the caller.
    std::unique_ptr<zt::platform::XmlDocument> TakeDocument();
    /// After Run: the document's bytes in windows-1252 (with the people streamed, if they
    /// were); false, and `bytes` empty, when a step of the serialisation failed.
    bool SaveDocument(QByteArray &bytes);
    /// The same bytes as parts in their order, into `parts`: those made by the save are kept
    /// in `made`, the streamed ones (PeopleBytes, CompanyBytes) are handed as they stand.
    bool SaveDocument(std::deque<QByteArray> &made, std::vector<const QByteArray *> &parts);

    bool StreamsPeople() const { return m_peopleMode == EPeople::streamed; }
    /// The document being built (null before Run).
    zt::platform::XmlDocument *Document() const { return m_document.get(); }
    /// Streaming the people: the persons streamed so far, to which a person is appended as
    /// the tree's save writes it, in ASCII.
    QByteArray &PeopleBytes() { return m_peopleBytes; }
    /// Streaming: the content of the hierarchy's company, as the tree's save writes it, and
    /// the company element (left empty in the tree) the save puts it in.
    QByteArray &CompanyBytes() { return m_companyBytes; }
    void StreamCompany(_xmlNode *company) { m_company = company; }

    /// An element "ztml:<name>" of the document, not appended; null when the document model
    /// cannot make it.
    _xmlNode *CreateElement(const char *name);
    /// Appends "\n" and `indent` to `parent`; false when the text cannot be made or added.
    bool AppendIndent(_xmlNode *parent, const QString &indent);
    /// AppendIndent, then `child`; false (and `child` freed when it was not added) on failure.
    bool AppendIndented(_xmlNode *parent, _xmlNode *child, const QString &indent);
    /// Appends `child` to `parent`; false (and `child` freed) when it cannot be added.
    bool AppendChild(_xmlNode *parent, _xmlNode *child);
    /// Sets the attribute `name` of `element`; false when the document model refuses it.
    bool SetAttribute(_xmlNode *element, const char *name, const QString &value);
    /// Appends `text` as a text node of `element`.
    bool AppendText(_xmlNode *element, const QString &text);
    /// Appends `text` as one CDATA section of `element`.
    bool AppendCData(_xmlNode *element, const QByteArray &text);
    /// An element "ztml:<name>" whose colorref holds `colour`, not appended; null on failure.
    _xmlNode *WriteColor(const char *name, std::uint32_t colour);

    /// Collects the font, the shadow and then the text record of a text look (the order
    /// numbers them); the stored text record.
    const ZT4_WRITE::ChCopTextInfo &CollectTextInfo(const kvx::CTextStyle &text,
                                                    const kvx::CShadowStyle &shadow,
                                                    bool showLabel);
    /// Collects a shadow on its own (boxes, lines); the stored record.
    const ZT4_WRITE::ChCopShadowInfo &CollectShadowInfo(const kvx::CShadowStyle &shadow);

    /// Collects a box outline: its shadow, the file of its texture or picture (a fill of
    /// kind 3 or 4 whose picture is known), its background and then the box record; the
    /// stored box record.
    const ZT4_WRITE::ChCopBoxInfo &CollectBoxInfo(const kvx::CBoxStyle &box,
                                                  const kvx::CShadowStyle &shadow);
    /// Collects a line: its shadow, its arrow heads (an end of kind 0 has none) and then the
    /// line record; the stored line record.
    const ZT4_WRITE::ChCopLineInfo &CollectLineInfo(const kvx::CLineStyle &line,
                                                    const kvx::CShadowStyle &shadow);

    /// Collects what a photo value or a picture shows: the picture's file (as a photo) and
    /// then the photo settings; the stored photo record, and the file's identifier in `file`.
    const ZT4_WRITE::ChCopPhotoInfo &CollectPhotoInfo(const kvx::CPictureStyle &style,
                                                      kvxpu::IPUPicture *picture, QString &file);

    /// Collects what belongs to a sub-chart as a whole: its box look (read in the design mode
    /// when it has no fill, the project's mode back afterwards), its first title's text look,
    /// its page setup and the spacing of `top` (its top box, may be null) when that box has a
    /// spacing of its own; then the chart record; the stored chart record.
    const ZT4_WRITE::ChCopChartInfo &CollectChartInfo(kvx::CSubChart *subChart,
                                                      kvx::CPosition *top);

    /// Collects the version 6 layout a box is drawn with; the stored record (its identifier
    /// is what the box names).
    const ZT4_WRITE::ChCopLayoutInfo &CollectLayoutInfo(kvxl6::ILSBoxLayout *layout);
    /// Collects the layout built for the box numbered `box` (from 0): a record of its own,
    /// as a layout built for one box is, even where boxes share the copy they read.
    const ZT4_WRITE::ChCopLayoutInfo &CollectBoxLayoutInfo(kvxl6::ILSBoxLayout *layout,
                                                           std::int32_t box);
    const ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLayoutInfo> &Layouts() const { return m_layoutInfos; }

    /// The reference of a field definition, which the fieldDefs section holds, in the order
    /// of first reference, once the body is written.
    QString ReferFieldDef(kvx::CFieldDef &definition);
    const ZT4_WRITE::CFieldDefList &FieldDefs() const { return m_fieldDefList; }
    /// The code page of the document's character set among the text looks collected so far
    /// (all of them after Run): the one names are written in.
    unsigned DocumentCodePage() const;
    /// After Run: the objects whose names the document cannot hold whole in its code page.
    std::vector<kvx::XObj *> UnheldObjects() const;

    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopFontInfo> &Fonts() { return m_fonts; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopShadowInfo> &Shadows() { return m_shadows; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopTextInfo> &Texts() { return m_texts; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopFileInfo> &Files() { return m_files; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopPhotoInfo> &Photos() { return m_photos; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBackgroundInfo> &Backgrounds() { return m_backgrounds; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopArrowInfo> &Arrows() { return m_arrows; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLineInfo> &Lines() { return m_lines; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBoxInfo> &Boxes() { return m_boxes; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBranchInfo> &Branches() { return m_branches; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopSpaceInfo> &Spaces() { return m_spaces; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopAmountInfo> &Amounts() { return m_amounts; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopPrintInfo> &Prints() { return m_prints; }
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopChartInfo> &Charts() { return m_charts; }

private:
    /// Frees the sections not in the tree and forgets every section.
    void forgetSections();
    bool writeRoot();
    bool writeParametersFrame();
    /// Appends a section to the root; on failure the section is freed and `section` emptied.
    bool appendSection(_xmlNode *&section);
    /// Writes every record list into its list element, and ends the lists that hold none.
    bool writeLists();
    /// The list element of `name`.
    _xmlNode *listNamed(const char *name) const;

    kvx::XProject *m_project;
    EPeople m_peopleMode;
    /// The persons streamed so far.
    QByteArray m_peopleBytes;
    QByteArray m_companyBytes;
    _xmlNode *m_company = nullptr;
    /// Streaming with the company: the content of the layouts section, as the tree's save
    /// writes it, and whether the section (left empty in the tree) takes it.
    QByteArray m_layoutBytes;
    bool m_layoutsStreamed = false;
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
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopFontInfo> m_fonts;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopShadowInfo> m_shadows;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopTextInfo> m_texts;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopFileInfo> m_files;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopPhotoInfo> m_photos;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBackgroundInfo> m_backgrounds;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopArrowInfo> m_arrows;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLineInfo> m_lines;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBoxInfo> m_boxes;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopBranchInfo> m_branches;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopSpaceInfo> m_spaces;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopAmountInfo> m_amounts;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopPrintInfo> m_prints;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopChartInfo> m_charts;
    ZT4_WRITE::CFieldDefList m_fieldDefList;
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopLayoutInfo> m_layoutInfos;
    /// The boxes whose values the code page of their look cannot hold whole.
    std::vector<kvx::XObj *> m_unheldValues;
};

} // namespace ZT4
