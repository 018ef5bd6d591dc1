#pragma once
// ZT4::CParametersWriter: the project parameters a chart document carries in its "parameters"
// section besides the export targets: the text look and the fields of the first index (1081,
// 1071) and of the first profile (1082, 1072), and the viewer's two switches (1055, 1056).
// A look goes as a 64-byte font record encoded twice in Ascii85; a field list as a "tab" text
// of one line an item (the field's identifier, and for a profile a space and the item's name);
// an item whose field no longer exists is left out. The project's report definitions (1125)
// go as the byte block the host's backing services make of them, encoded as a font record is;
// the block names each field by its model identifier, which the document's field definitions
// carry (every person of the chart names every field), so a reader finds it under that
// identifier.

#include <QtCore/QByteArray>
#include <QtCore/QString>

struct _xmlNode;

namespace kvx {
class CTextStyle;
class XIterator;
class XProject;
}

namespace ZT4 {

class CBodyWriter;

class CParametersWriter
{
public:
    CParametersWriter(CBodyWriter &writer, kvx::XProject *project, _xmlNode *parameters);

    /// 1081 and 1071 of the first index (nothing without an index with items); false when a
    /// step of the document model fails.
    bool WriteIndexParameters();
    /// 1082 and 1072 of the first profile, as above.
    bool WriteProfileParameters();
    /// The switch `id` (1055 or 1056) when the project holds it as a switch or a whole number:
    /// "0" for false or 0, "1" for any other value; nothing otherwise.
    bool WriteSwitch(int id);
    /// 1125: the block of the project's reports from the host's backing services; nothing
    /// for a project without reports, a host without those services or an empty block.
    bool WriteReports();

    /// The 64 bytes of the font record of `style`: the face name in the ANSI code page cut to
    /// 32 bytes at a character boundary.
    static QByteArray FontRecord(const kvx::CTextStyle &style);
    /// The CDATA text of a font record (and of any byte block): Ascii85 twice, one piece
    /// when it has at most 80 characters, else pieces of 72 each after a line feed and four
    /// spaces.
    static QByteArray FontRecordText(const QByteArray &record);

private:
    bool writeLook(int id, const kvx::CTextStyle &style);
    bool writeBytes(int id, const QByteArray &bytes);
    bool writeList(int id, const QString &list);
    template <class List, class Item, class Line>
    bool writeFirstList(kvx::XIterator *lists, int lookId, int listId, Line line);
    _xmlNode *newParameter(int id);

    CBodyWriter &m_writer;
    kvx::XProject *m_project;
    _xmlNode *m_parameters;
    QString m_indent = QStringLiteral("  ");
};

} // namespace ZT4
