#pragma once

// QY5::CAuthorReader: reads a chart file for its title information. The chart-file reader
// fills the project from the file's own records; the embedded copy, instead of being read
// whole, gives only its author records: their texts go to one new author of the project, the
// last record holding a text deciding it.

#include "Corvalin/ObjectStream/ViewerReader.h"

namespace kvx {
class CAuthor;
class CProject;
class XDataFactory;
} // namespace kvx

namespace QY5 {

class CAuthorReader final : public CReader
{
public:
    explicit CAuthorReader(XReadFilter *source);

    /// Reads the chart file of the source into `target`'s project; the chart-file reader's
    /// result (its embedded copy's read counts as a success whatever it finds).
    int ReadChart(kvx::XDataFactory *target);
    /// The author texts of a viewer file's object stream into a new author of the project.
    int ReadObjectStream() override;

    /// The project's last author (the one with the largest id); null when it has none.
    static kvx::CAuthor *LastAuthor(kvx::CProject &project);

private:
    kvx::XPtr<XReadFilter> m_chartSource;
};

} // namespace QY5
