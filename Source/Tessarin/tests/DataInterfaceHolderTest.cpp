// The holder of the publishing data interface against a stand-in of the publishing plug-in
// loaded from a folder of the test's own: the interface's references and the plug-in's load
// references through copies, assignments and destruction, and the empty holders of a missing
// plug-in, a plug-in without its export and an export that makes no interface.

#include "Platform/Paths/AppPaths.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <QtCore/QFile>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kvx::test::DataInterfaceHolderTest {

/// Loads the holder's plug-in from `folder` for one test.
class PluginFolder
{
public:
    explicit PluginFolder(const char *folder)
        : m_previous(CDataInterfaceHolder::SetPluginFolder(QString::fromUtf8(folder)))
    {}
    ~PluginFolder() { CDataInterfaceHolder::SetPluginFolder(m_previous); }
    PluginFolder(const PluginFolder &) = delete;
    PluginFolder &operator=(const PluginFolder &) = delete;

private:
    QString m_previous;
};

const QString kPlugin = QStringLiteral(ZT_TEST_FEEDRUNE_DIR) + CDataInterfaceHolder::PluginFileName;

/// Whether the stand-in is loaded in the process now (asked without loading it).
bool pluginLoaded()
{
    void *handle = dlopen(QFile::encodeName(kPlugin).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

/// What the loaded stand-in counts; empty when it is not loaded.
struct Counts
{
    int live = 0;
    unsigned long references = 0; ///< of the interface asked about
    int updates = 0;
    int indexUpdates = 0;
};
std::optional<Counts> pluginCounts(const IZTPubAdvancedDataInterface *data = nullptr)
{
    void *handle = dlopen(QFile::encodeName(kPlugin).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return std::nullopt;
    Counts counts;
    counts.live = reinterpret_cast<int (*)()>(dlsym(handle, "TestFeedruneLive"))();
    counts.references = reinterpret_cast<unsigned long (*)(const void *)>(
        dlsym(handle, "TestFeedruneReferences"))(data);
    auto updates = reinterpret_cast<int (*)(bool)>(dlsym(handle, "TestFeedruneUpdates"));
    counts.updates = updates(false);
    counts.indexUpdates = updates(true);
    dlclose(handle);
    return counts;
}

CDataInterfaceHolder bound(const char16_t *fileName = u"chart")
{
    return CDataInterfaceHolder(nullptr, fileName, nullptr, nullptr, false);
}

TEST(DataInterfaceHolder, ABoundHolderLoadsThePluginAndHoldsItsInterface)
{
    const PluginFolder folder(ZT_TEST_FEEDRUNE_DIR);
    ASSERT_FALSE(pluginLoaded());
    {
        const CDataInterfaceHolder holder = bound();
        ASSERT_TRUE(holder);
        EXPECT_FALSE(!holder);
        EXPECT_TRUE(holder.HoldsPlugin());
        EXPECT_EQ(holder.GetPtr(), holder.operator->());
        EXPECT_EQ(holder->GetTarget(), iptPdf) << "the plug-in's interface is called through";
        EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), 1);
        const auto counts = pluginCounts(holder.GetPtr());
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->live, 1);
        EXPECT_EQ(counts->references, 1u);
    }
    EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), 0);
    EXPECT_FALSE(pluginLoaded()) << "the last holder unloads the plug-in";

    // The arguments reach the export as given (the stand-in only keeps them).
    int marker = 0;
    auto *project = reinterpret_cast<XProject *>(&marker);
    const CDataInterfaceHolder holder(project, u"chart", nullptr, nullptr, true);
    void *handle = dlopen(QFile::encodeName(kPlugin).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(handle);
    EXPECT_EQ(reinterpret_cast<const void *(*)()>(dlsym(handle, "TestFeedruneLastProject"))(),
              &marker);
    EXPECT_TRUE(reinterpret_cast<bool (*)()>(dlsym(handle, "TestFeedruneLastFlag"))());
    dlclose(handle);
}

TEST(DataInterfaceHolder, CopiesAndAssignmentsShareTheInterfaceAndKeepALoadReferenceEach)
{
    const PluginFolder folder(ZT_TEST_FEEDRUNE_DIR);
    auto first = std::make_unique<CDataInterfaceHolder>(bound());
    IZTPubAdvancedDataInterface *shared = first->GetPtr();
    ASSERT_TRUE(shared);

    // Each step, then the references of the first interface and of a second one, the
    // interfaces alive and the load references.
    const IZTPubAdvancedDataInterface *second = nullptr;
    struct Step
    {
        const char *what;
        unsigned long references;
        unsigned long secondReferences;
        int live;
        int loads;
    };
    auto expectNow = [&](const Step &step) {
        SCOPED_TRACE(step.what);
        const auto counts = pluginCounts(shared);
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->references, step.references);
        EXPECT_EQ(pluginCounts(second)->references, step.secondReferences);
        EXPECT_EQ(counts->live, step.live);
        EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), step.loads);
    };

    auto copy = std::make_unique<CDataInterfaceHolder>(*first);
    EXPECT_EQ(copy->GetPtr(), shared);
    EXPECT_TRUE(copy->HoldsPlugin());
    expectNow({"a copy", 2, 0, 1, 2});

    CDataInterfaceHolder assigned;
    assigned = *copy;
    EXPECT_EQ(assigned.GetPtr(), shared);
    expectNow({"an assignment to an empty holder", 3, 0, 1, 3});

    assigned = *first;
    expectNow({"an assignment of the same binding changes nothing", 3, 0, 1, 3});

    CDataInterfaceHolder &self = assigned;
    assigned = self;
    expectNow({"an assignment to itself changes nothing", 3, 0, 1, 3});

    copy.reset();
    expectNow({"a copy destroyed", 2, 0, 1, 2});
    EXPECT_EQ(first->GetPtr(), shared);
    EXPECT_EQ((*first)->GetTarget(), iptPdf) << "the holder copied from still works";

    // A second interface: assigning it releases the first's reference, the load stays one.
    CDataInterfaceHolder other = bound();
    second = other.GetPtr();
    expectNow({"a second binding", 2, 1, 2, 3});
    assigned = other;
    EXPECT_EQ(assigned.GetPtr(), other.GetPtr());
    expectNow({"assigned the second interface", 1, 2, 2, 3});

    assigned = CDataInterfaceHolder();
    EXPECT_FALSE(assigned);
    EXPECT_FALSE(assigned.HoldsPlugin());
    expectNow({"an empty holder assigned", 1, 1, 2, 2});

    first.reset();
    expectNow({"the first interface's last holder", 0, 1, 1, 1});
    EXPECT_TRUE(pluginLoaded());
    other = CDataInterfaceHolder();
    EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), 0);
    EXPECT_FALSE(pluginLoaded());
}

/// The load references the holders kept at each release of the stand-in's interface.
std::vector<int> &loadsAtRelease()
{
    static std::vector<int> loads;
    return loads;
}
void noteRelease()
{
    loadsAtRelease().push_back(CDataInterfaceHolder::PluginReferences());
}

TEST(DataInterfaceHolder, AnEmptyHolderAssignedReleasesTheInterfaceBeforeTheLoadReference)
{
    const PluginFolder folder(ZT_TEST_FEEDRUNE_DIR);
    CDataInterfaceHolder holder = bound();
    ASSERT_TRUE(holder);
    void *handle = dlopen(QFile::encodeName(kPlugin).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(handle);
    reinterpret_cast<void (*)(void (*)())>(dlsym(handle, "TestFeedruneOnRelease"))(&noteRelease);
    dlclose(handle);
    loadsAtRelease().clear();
    holder = CDataInterfaceHolder();
    ASSERT_EQ(loadsAtRelease().size(), 1u);
    EXPECT_EQ(loadsAtRelease()[0], 1) << "the interface went while its code was loaded";
    EXPECT_FALSE(holder);
    EXPECT_FALSE(holder.HoldsPlugin());
    EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), 0);
    EXPECT_FALSE(pluginLoaded());
}

TEST(DataInterfaceHolder, UpdatesReachTheInterfaceAndAnEmptyHolderDoesNothing)
{
    const PluginFolder folder(ZT_TEST_FEEDRUNE_DIR);
    CDataInterfaceHolder holder = bound();
    holder.UpdateInterface(false);
    holder.UpdateInterface(true);
    auto counts = pluginCounts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->updates, 2);
    EXPECT_EQ(counts->indexUpdates, 1);
    CDataInterfaceHolder empty;
    empty.UpdateInterface(true);
    counts = pluginCounts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->updates, 2);
    EXPECT_FALSE(CDataInterfaceHolder::m_empty);
    EXPECT_EQ(CDataInterfaceHolder::m_empty.GetPtr(), nullptr);
}

TEST(DataInterfaceHolder, ThePluginComesFromTheProgramsPluginFolderUnlessOneIsNamed)
{
    const QString named = CDataInterfaceHolder::SetPluginFolder(QString());
    EXPECT_EQ(CDataInterfaceHolder::PluginFolder(), zt::platform::pluginFolder());
    CDataInterfaceHolder::SetPluginFolder(QStringLiteral(ZT_TEST_FEEDRUNE_DIR));
    EXPECT_EQ(CDataInterfaceHolder::PluginFolder(), QStringLiteral(ZT_TEST_FEEDRUNE_DIR));
    CDataInterfaceHolder::SetPluginFolder(named);
}

TEST(DataInterfaceHolder, WithoutAUsablePluginTheHolderIsEmpty)
{
    struct Case
    {
        const char *what;
        const char *folder;
        const char16_t *fileName;
        bool keepsPlugin;
    };
    const Case cases[] = {
        {"no plug-in in the folder", "/nonexistent/zentrel/plugins/", u"chart", false},
        {"a plug-in without the export", ZT_TEST_FEEDRUNE_NOEXPORT_DIR, u"chart", true},
        {"an export that makes no interface", ZT_TEST_FEEDRUNE_DIR, u"none", true},
        {"a relative folder loads nothing", "tests/feedrune/", u"chart", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PluginFolder folder(c.folder);
        {
            const CDataInterfaceHolder holder = bound(c.fileName);
            EXPECT_FALSE(holder);
            EXPECT_TRUE(!holder);
            EXPECT_EQ(holder.GetPtr(), nullptr);
            EXPECT_EQ(holder.HoldsPlugin(), c.keepsPlugin);
            const CDataInterfaceHolder copy(holder);
            EXPECT_FALSE(copy);
            EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), c.keepsPlugin ? 2 : 0)
                << "a copy of an empty holder loads only what the holder loaded";
        }
        EXPECT_EQ(CDataInterfaceHolder::PluginReferences(), 0);
        EXPECT_FALSE(pluginLoaded());
    }
}

} // namespace kvx::test::DataInterfaceHolderTest
