#pragma once

// ZTS::CReader: a chart template read through a chart-file reader. The inner reader does the
// reading; this one then refuses a result whose project was not stored as a template (106: a
// chart file opened as a template). The project keeps what the inner reader put into it.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XPtr.h"

namespace ZTS {

class CReader final : public kvx::XDataReader, public kvx::CObj
{
public:
    /// Reads through `inner` (held; not null).
    explicit CReader(kvx::XDataReader *inner);
    ~CReader() override;
    CReader(const CReader &) = delete;
    CReader &operator=(const CReader &) = delete;

    // XDataReader
    int QueryOptions(sm::XAccessFilter *filter) override;
    /// The inner read's failure unchanged; 106 when the read project's format code is no
    /// template code; otherwise the inner read's code.
    int Read(kvx::XDataFactory *target) override;
    int GetFileInfo(kvx::CProjectFileInfo *info) override;

private:
    kvx::XPtr<kvx::XDataReader> m_inner;
};

} // namespace ZTS
