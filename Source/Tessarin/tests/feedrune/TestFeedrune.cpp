// A stand-in for the publishing plug-in, for the tests of the data-interface holder. Its
// export "CreateDataInterface" makes a counted interface (one reference for its caller) that
// destroys itself at its last release; a file name of "none" makes none. It also tells the
// tests what it counts: the interfaces alive, the references of each one, the
// updates asked of it and the arguments it was made with. Built without the export
// (ZT_TEST_FEEDRUNE_NO_EXPORT) it stands for a plug-in that lacks it.

#include "Tessarin/Views/DataInterfaceHolder.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <cstdint>
#include <map>
#include <type_traits>

namespace {

int g_live = 0;
int g_updates = 0;
int g_indexUpdates = 0;
/// The references of each interface alive.
std::map<const void *, unsigned long> &references()
{
    static std::map<const void *, unsigned long> counts;
    return counts;
}
const void *g_lastProject = nullptr;
bool g_lastFlag = false;
void (*g_onRelease)() = nullptr;

class TestFeedruneData final : public kvx::IZTPubAdvancedDataInterface
{
public:
    TestFeedruneData()
    {
        ++g_live;
        references()[this] = 1;
    }
    ~TestFeedruneData()
    {
        --g_live;
        references().erase(this);
    }
    TestFeedruneData(const TestFeedruneData &) = delete;
    TestFeedruneData &operator=(const TestFeedruneData &) = delete;

    kvx::EIPTarget GetTarget() override { return kvx::iptPdf; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const kvx::CDSize &) override { return 1.0; }

    unsigned long AddRef() override
    {
        references()[this] = ++m_references;
        return m_references;
    }
    unsigned long Release() override
    {
        if (g_onRelease)
            g_onRelease();
        const unsigned long left = --m_references;
        references()[this] = left;
        if (left == 0)
            delete this;
        return left;
    }
    void Update(bool indexChanged) override
    {
        ++g_updates;
        if (indexChanged)
            ++g_indexUpdates;
    }

private:
    unsigned long m_references = 1;
};

[[maybe_unused]] bool isNone(const char16_t *name)
{
    const char16_t none[] = u"none";
    if (!name)
        return false;
    for (int i = 0; i < 5; ++i)
        if (name[i] != none[i])
            return false;
    return true;
}

} // namespace

extern "C" {

#ifndef ZT_TEST_FEEDRUNE_NO_EXPORT
__attribute__((visibility("default"))) kvx::IZTPubAdvancedDataInterface *
CreateDataInterface(kvx::XProject *project, const char16_t *fileName, sm::ILocalProgress *,
                    kvx::IGlobalProgress *, bool flag)
{
    g_lastProject = project;
    g_lastFlag = flag;
    if (isNone(fileName))
        return nullptr;
    return new TestFeedruneData;
}
static_assert(std::is_same_v<decltype(&CreateDataInterface), kvx::CreateDataInterfaceProc>);
#endif

__attribute__((visibility("default"))) int TestFeedruneLive()
{
    return g_live;
}

/// The references `data` holds; 0 once it is gone.
__attribute__((visibility("default"))) unsigned long TestFeedruneReferences(const void *data)
{
    const auto found = references().find(data);
    return found == references().end() ? 0 : found->second;
}

__attribute__((visibility("default"))) int TestFeedruneUpdates(bool indexOnly)
{
    return indexOnly ? g_indexUpdates : g_updates;
}

__attribute__((visibility("default"))) const void *TestFeedruneLastProject()
{
    return g_lastProject;
}

/// Calls `callback` at each release from now on (none: no more).
__attribute__((visibility("default"))) void TestFeedruneOnRelease(void (*callback)())
{
    g_onRelease = callback;
}

__attribute__((visibility("default"))) bool TestFeedruneLastFlag()
{
    return g_lastFlag;
}

} // extern "C"
