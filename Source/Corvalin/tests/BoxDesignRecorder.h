#pragma once

// Records every call of the installed box-design set-up while it lives, and restores the one
// installed before it afterwards.

#include "Corvalin/Designs/SetBoxDesigns.h"

#include <vector>

namespace kvx::test::box_design_recorder {

struct BoxDesignCall
{
    XChSubChart *subChart;
    XChart *chart;
    IXFieldAssigner *assigner;
    bool flag;
};

class BoxDesignRecorder
{
public:
    BoxDesignRecorder()
    {
        s_calls = &calls;
        m_previous = kvxutils::InstallSetBoxDesigns(&record);
    }
    ~BoxDesignRecorder()
    {
        kvxutils::InstallSetBoxDesigns(m_previous);
        s_calls = nullptr;
    }
    BoxDesignRecorder(const BoxDesignRecorder &) = delete;
    BoxDesignRecorder &operator=(const BoxDesignRecorder &) = delete;

    std::vector<BoxDesignCall> calls;

private:
    static bool record(XChSubChart *subChart, XChart *chart, IXFieldAssigner *assigner, bool flag)
    {
        if (s_calls)
            s_calls->push_back({subChart, chart, assigner, flag});
        return true;
    }
    static inline std::vector<BoxDesignCall> *s_calls = nullptr;
    kvxutils::SetBoxDesignsFn m_previous = nullptr;
};

} // namespace kvx::test::box_design_recorder
