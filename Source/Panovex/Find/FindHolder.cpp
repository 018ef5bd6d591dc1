#include "Panovex/Find/FindHolder.h"

#include <mutex>

namespace nsFind {
namespace {

class CAppFindHolder final : public IFindHolder
{
public:
    CFindProp<int> &FindModeProp() override { return m_findMode; }
    CFindProp<unsigned> &UiFlagsProp() override { return m_uiFlags; }
    CFindProp<QString> &TitleProp() override { return m_title; }
    CFindProp<bool> &ShowUIProp() override { return m_showUI; }
    bool DoFind(int step) override
    {
        (void)step;
        return false; // nothing to search is registered
    }

private:
    CFindProp<int> m_findMode;
    CFindProp<unsigned> m_uiFlags;
    CFindProp<QString> m_title;
    CFindProp<bool> m_showUI;
};

struct FindRegistration
{
    std::mutex lock;
    kvx::XChartApp *app = nullptr;
    std::unique_ptr<CAppFindHolder> holder;
};

FindRegistration &findRegistration()
{
    static FindRegistration registration;
    return registration;
}

} // namespace

IFindHolder *FindHolder::RegisterApp(kvx::XChartApp *app)
{
    if (!app)
        return nullptr;
    FindRegistration &registration = findRegistration();
    std::lock_guard guard(registration.lock);
    if (registration.app != app || !registration.holder) {
        registration.app = app;
        registration.holder = std::make_unique<CAppFindHolder>();
    }
    return registration.holder.get();
}

void FindHolder::UnRegisterApp()
{
    FindRegistration &registration = findRegistration();
    std::lock_guard guard(registration.lock);
    registration.app = nullptr;
    registration.holder.reset();
}

kvx::XChartApp *FindHolder::RegisteredApp()
{
    FindRegistration &registration = findRegistration();
    std::lock_guard guard(registration.lock);
    return registration.app;
}

} // namespace nsFind
