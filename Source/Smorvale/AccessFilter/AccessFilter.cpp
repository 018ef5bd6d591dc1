#include "Smorvale/AccessFilter/AccessFilter.h"

#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XDataSet.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XDataWriter.h"

#include <new>

namespace sm {

namespace {

// Sets the filter's mode for one read or save and puts the former mode back however the
// reader or writer leaves, so that an exception does not leave the filter refusing every
// later read and save.
class ModeScope
{
public:
    ModeScope(int &mode, int duringWork)
        : m_mode(mode)
        , m_former(mode)
    {
        m_mode = duringWork;
    }
    ~ModeScope() { m_mode = m_former; }
    ModeScope(const ModeScope &) = delete;
    ModeScope &operator=(const ModeScope &) = delete;

private:
    int &m_mode;
    int m_former;
};

} // namespace

CAccessFilter::CAccessFilter(kvx::XDataFactory *factory)
    : m_factory(factory)
{}

CAccessFilter::CAccessFilter(const CAccessFilter &other)
    : kvx::XObj(other)
    , kvx::CObj(other)
    , XAccessFilter(other)
    , m_factory(other.m_factory)
    , m_dataSet(other.m_dataSet)
    , m_mode(other.m_mode)
{}

CAccessFilter &CAccessFilter::operator=(const CAccessFilter &other)
{
    // The reference count stays this object's own (CObj's assignment leaves it alone).
    kvx::CObj::operator=(other);
    m_factory = other.m_factory;
    m_dataSet = other.m_dataSet;
    m_mode = other.m_mode;
    return *this;
}

CAccessFilter::~CAccessFilter() = default;

int CAccessFilter::ReadChart(kvx::XDataReader *reader)
{
    if (!reader)
        return kMissingArgument;
    if (m_mode != amIdle)
        return kBusy;
    const ModeScope scope(m_mode, amReading);
    const int prepared = reader->QueryOptions(this);
    if (prepared != 0)
        return prepared;
    return reader->Read(m_factory);
}

int CAccessFilter::SaveChart(kvx::XDataWriter *writer)
{
    if (!writer)
        return kMissingArgument;
    if (m_mode != amIdle)
        return kBusy;
    const ModeScope scope(m_mode, amWriting);
    const int started = writer->Begin(this);
    if (started != 0)
        return started;
    return writer->WriteProject(m_factory);
}

void CAccessFilter::GetAccess(kvx::XDataUnknown *object, std::int32_t flags)
{
    if (!object)
        return;
    // The bits go first: reads the object makes while its content is loaded must not come
    // back here.
    object->SetLoadState(object->GetLoadState() & ~flags);
    // A reference of our own: the data set may be detached while it loads.
    const kvx::XPtr<kvx::XDataSet> dataSet = m_dataSet;
    if (!dataSet)
        return;
    if (flags & kvx::dsAttributesNotLoaded)
        dataSet->LoadAttributes(object);
    if (flags & kvx::dsChildrenNotLoaded)
        dataSet->LoadChildren(object);
}

void CAccessFilter::xxDataSet(kvx::XDataSet *dataSet)
{
    m_dataSet = dataSet;
}

} // namespace sm

int XCreateAccessFilter(sm::XAccessFilter **out, kvx::XDataFactory *factory)
{
    if (!out)
        return sm::CAccessFilter::kMissingArgument;
    *out = nullptr;
    if (!factory)
        return sm::CAccessFilter::kMissingArgument;
    auto *filter = new (std::nothrow) sm::CAccessFilter(factory);
    if (!filter)
        return -1;
    filter->AddRef();
    *out = filter;
    return 0;
}
