#pragma once
// ZT4::CTitlesWriter: the six headers and footers of the main sub-chart of the project's first
// chart written into the "titles" section, each as the title's saved text (read in the design
// mode, with its automatic-text tags) in the code page of its text look's font, in the "A85"
// form, naming its text look (the design's too, which a read sets again). A title with a look but no text still collects its look.

#include <QtCore/QString>

struct _xmlNode;

namespace kvx {
class XChSubChart;
class XProject;
}

namespace ZT4 {

class CBodyWriter;

class CTitlesWriter
{
public:
    CTitlesWriter(CBodyWriter &writer, kvx::XProject *project);

    /// Writes the titles into `titles` (none for a project without a chart); false when a step
    /// of the document model fails.
    bool Write(_xmlNode *titles);

    /// The element name of a header or footer by its number (1 to 6); null for another one.
    static const char *ElementName(int number);
    /// The main sub-chart of the first chart of the first scenario; null when there is none.
    static kvx::XChSubChart *MainSubChart(kvx::XProject *project);

private:
    CBodyWriter &m_writer;
    kvx::XProject *m_project;
    QString m_indent = QStringLiteral("  ");
};

} // namespace ZT4
