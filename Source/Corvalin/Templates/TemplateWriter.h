#pragma once

// ZTS::CWriter: a chart template written through the chart-file writer of the template's
// generation. The inner writer writes the project as it is; the project's own file-type word
// (a template code and its template type) is what makes the file a template.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XDataWriter.h"

namespace ZTS {

class CWriter final : public kvx::XDataWriter, public kvx::CObj
{
public:
    /// Writes through `inner` (held; not null).
    explicit CWriter(kvx::XDataWriter *inner);
    ~CWriter() override;
    CWriter(const CWriter &) = delete;
    CWriter &operator=(const CWriter &) = delete;

    // XDataWriter
    /// A template has no save errors of its own: false, `errors` left as it is.
    bool CheckBeforeSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors) override;
    int Begin(sm::XAccessFilter *filter) override;
    int WriteProject(kvx::XDataFactory *source) override;
    int GetVersion() override;

private:
    kvx::XPtr<kvx::XDataWriter> m_inner;
};

} // namespace ZTS
