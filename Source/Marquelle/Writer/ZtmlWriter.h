#pragma once
// ZT4::CWriter: the writer of XML chart documents. Each write builds the document (the body
// writer, which streams the people as their markup rather than keeping them in the tree) and
// hands its windows-1252 bytes to the sink in one piece. Before a save it reports what the
// format cannot hold: no sub-chart to write (140), drawings bound to the chart area and not
// to a box (144), names the document's code page cannot hold whole (146).
//
// Result codes of a write: 0 written; 103 the document serialised to nothing; 153 the
// document could not be built or serialised, the sink did not take its bytes, or the chart
// schema could not be loaded (the document is bound to it, though never checked against it).

#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

class XSaveFilter;

namespace ZT4 {

class CWriter final : public kvx::XDataWriter, public kvx::CObj
{
public:
    static constexpr int versionNumber = 65778;

    /// Writes to `sink`; the schema comes from `schemaPath` (the installed one by default),
    /// looked at once here: without it every write answers 153.
    explicit CWriter(XSaveFilter *sink, const QString &schemaPath = installedSchemaPath());

    /// The installed schema (the reader's).
    static QString installedSchemaPath();
    CWriter(const CWriter &) = delete;
    CWriter &operator=(const CWriter &) = delete;

    bool CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors) override;
    int Begin(sm::XAccessFilter *) override { return 0; }
    int WriteProject(kvx::XDataFactory *source) override;
    int GetVersion() override { return versionNumber; }

    /// The document `project` makes, as bytes; false when it cannot be built or serialised
    /// (`bytes` may be empty after a successful build that serialised to nothing).
    static bool DocumentBytes(kvx::XProject *project, QByteArray &bytes);
    /// The objects whose names or values the document `project` makes cannot hold whole in
    /// its code page, in the order the document meets them; none when it cannot be built.
    static std::vector<kvx::XPtr<kvx::XObj>> UnheldObjects(kvx::XProject *project);

private:
    ~CWriter() override = default;

    kvx::XPtr<XSaveFilter> m_sink;
    bool m_hasSchema = false;
};

} // namespace ZT4
