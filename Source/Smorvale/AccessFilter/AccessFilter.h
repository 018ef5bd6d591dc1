#pragma once

// CAccessFilter: the access filter a data factory makes for itself. It keeps whole-chart reads
// and saves from nesting (a read started from inside a read or save is refused with 200) and
// serves the load-on-demand requests of persistent objects through an attached data set.
//
// The filter is used on the thread that reads, saves and edits the model; its mode guards
// against re-entry, not against other threads.

#include "Smorvale/AccessFilter/XAccessFilter.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class XDataFactory;
}

namespace sm {

class CAccessFilter : public kvx::CObj, public XAccessFilter
{
public:
    /// What the filter is doing.
    enum EMode : int {
        amReading = 1,
        amIdle = 2,
        amWriting = 3,
    };

    /// Answered by ReadChart and SaveChart while another read or save runs.
    static constexpr int kBusy = 200;
    /// Answered for a missing reader, writer or out argument.
    static constexpr int kMissingArgument = -2;

    /// A filter for the factory that makes it (not owned: the factory outlives its filter).
    explicit CAccessFilter(kvx::XDataFactory *factory);
    /// Copies take over the factory, the data set reference and the mode.
    CAccessFilter(const CAccessFilter &other);
    CAccessFilter &operator=(const CAccessFilter &other);

    int ReadChart(kvx::XDataReader *reader) override;
    int SaveChart(kvx::XDataWriter *writer) override;
    void GetAccess(kvx::XDataUnknown *object, std::int32_t flags) override;
    void xxDataSet(kvx::XDataSet *dataSet) override;

    kvx::XDataFactory *dataFactory() const { return m_factory; }
    kvx::XDataSet *dataSet() const { return m_dataSet.Get(); }
    int mode() const { return m_mode; }

protected:
    ~CAccessFilter() override;

private:
    kvx::XDataFactory *m_factory;
    kvx::XPtr<kvx::XDataSet> m_dataSet;
    int m_mode = amIdle;
};

} // namespace sm

extern "C" {
/// Makes an access filter for the factory and stores it, with one reference for the caller, in
/// `*out`. Answers 0; -2 when `out` or `factory` is missing (`*out` is then null when `out` is
/// given); -1 when the filter could not be made.
__attribute__((visibility("default"))) int XCreateAccessFilter(sm::XAccessFilter **out,
                                                               kvx::XDataFactory *factory);
}
