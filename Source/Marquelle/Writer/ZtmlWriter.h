#pragma once
// ZT4::CWriter: the writer of XML chart documents. Each write builds the document (the body
// writer, which streams the people as their markup rather than keeping them in the tree) and
// hands its windows-1252 bytes to the sink in one piece. Before a save it reports what the
// format cannot hold: no sub-chart to write (140), drawings bound to the chart area and not
// to a box (144), names the document's code page cannot hold whole (146). The check builds the
// document to know what its code page holds; a check that reports nothing keeps it for the
// write that follows it, which takes it for the same project as long as nothing in the project
// changed since (its change serial, less what only made objects on a read or stamped the save:
// CDataFactory::ReadMadeChanges, SaveStampChanges), and builds the document afresh otherwise.
//
// Result codes of a write: 0 written; 103 the document serialised to nothing; 153 the
// document could not be built or serialised, the sink did not take its bytes, or the chart
// schema could not be loaded (the document is bound to it, though never checked against it).

#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class XSaveFilter;

namespace ZT4 {

class CBodyWriter;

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

    /// Whether the last WriteProject wrote the document its check had made (rather than
    /// building it again).
    bool WroteTheCheckedDocument() const { return m_wroteChecked; }

private:
    ~CWriter() override;

    /// What `project` holds as the document sees it: its change serial less the changes that
    /// only made objects on a read or stamped a save; none for a project without a factory.
    static std::optional<std::uint64_t> modelState(kvx::XProject *project);
    /// The document the check made, when it was made of `project` as it still stands; the
    /// kept document is let go in any case.
    std::unique_ptr<CBodyWriter> takeChecked(kvx::XProject *project);

    kvx::XPtr<XSaveFilter> m_sink;
    bool m_hasSchema = false;
    std::unique_ptr<CBodyWriter> m_checked;
    kvx::XProject *m_checkedProject = nullptr;
    std::optional<std::uint64_t> m_checkedState;
    bool m_wroteChecked = false;
};

} // namespace ZT4
