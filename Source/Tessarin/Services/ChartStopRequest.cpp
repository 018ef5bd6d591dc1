#include "Tessarin/Services/ChartStopRequest.h"

namespace kvx {

namespace {

/// The flag of this thread's innermost scope; null without one.
thread_local const std::atomic<bool> *chartStopRequestFlag = nullptr;

} // namespace

CChartStopRequest::CScope::CScope(const std::atomic<bool> &flag)
    : m_previous(chartStopRequestFlag)
{
    chartStopRequestFlag = &flag;
}

CChartStopRequest::CScope::~CScope()
{
    chartStopRequestFlag = m_previous;
}

bool CChartStopRequest::IsStopRequested()
{
    return IsMade(chartStopRequestFlag);
}

const std::atomic<bool> *CChartStopRequest::ThreadRequest()
{
    return chartStopRequestFlag;
}

} // namespace kvx
