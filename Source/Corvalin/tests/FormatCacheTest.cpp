// The cache of shared format objects and the download notices of pictures.

#include "Corvalin/Cache/DownloadNotices.h"
#include "Corvalin/Cache/FormatCache.h"
#include "RecordingProject.h"
#include "TestFormat.h"
#include "TestModel.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace kvx::test {

namespace {

TestFormat::Creator g_formatCreator;

XPtr<RecordingProject> MakeCacheProject()
{
    auto project = RecordingProject::Make();
    project->GetCache()->AddCachedClass(tciFormat);
    return project;
}

TestFormat *AsFormat(const XPtr<CDataUnknown> &object)
{
    return object ? dynamic_cast<TestFormat *>(object.Get()) : nullptr;
}

// A format filed under a chosen id, as a reader makes it.
XPtr<CDataUnknown> ReadFormat(RecordingProject &project, int id, int code, const QString &face)
{
    XPtr<CDataUnknown> made;
    if (!project.GetCache()->CreateCachedById(tciFormat, id, std::addressof(made)))
        return {};
    made->ExchAttr(TestFormat::tagCode, &code, 0);
    made->ExchAttr(TestFormat::tagFace, face.utf16(), static_cast<int>(face.size()));
    return made->Attach() ? made : XPtr<CDataUnknown>();
}

} // namespace

TEST(FormatCache, EqualPrototypesShareOneObject)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    CDataCacher &cache = *project->GetCache();
    auto first = project->GetCached(MakePrototype(1, "Arial", 10).Get(), tciFormat);
    ASSERT_TRUE(first);
    EXPECT_EQ(AsFormat(first)->face, "Arial");
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_FALSE(first->IsDeleted());
    const int nextId = cache.NextIdOf(tciFormat);

    // Equal (the size within its tolerance): the same object, nothing new made.
    auto second = project->GetCached(MakePrototype(1, "Arial", 10.001).Get(), tciFormat);
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(cache.Count(tciFormat), 1u);
    EXPECT_EQ(cache.NextIdOf(tciFormat), nextId);

    // Different in an exactly compared member, or beyond the tolerance: another object.
    struct Case
    {
        int code;
        const char *face;
        double size;
    } others[] = {{2, "Arial", 10}, {1, "arial", 10}, {1, "Arial", 11}};
    for (const Case &c : others) {
        auto other = project->GetCached(MakePrototype(c.code, c.face, c.size).Get(), tciFormat);
        ASSERT_TRUE(other);
        EXPECT_NE(other.Get(), first.Get()) << c.code << c.face << c.size;
    }
    EXPECT_EQ(cache.Count(tciFormat), 4u);
}

TEST(FormatCache, TheLowerIdOfTwoEqualObjectsIsReturned)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    auto high = ReadFormat(*project, 5, 7, "Serif");
    auto low = ReadFormat(*project, 3, 7, "Serif");
    ASSERT_TRUE(high && low);
    auto found = project->GetCached(MakePrototype(7, "Serif").Get(), tciFormat);
    EXPECT_EQ(found.Get(), low.Get());
    EXPECT_EQ(project->GetCache()->NextIdOf(tciFormat), 6);
}

TEST(FormatCache, AChangedFieldFilesTheObjectUnderItsNewValue)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    auto format = project->GetCached(MakePrototype(1, "A").Get(), tciFormat);
    // Undo writes a field back into the shared object.
    const std::int32_t code = 2;
    EXPECT_EQ(format->ExchAttr(TestFormat::tagCode, &code, 0), 4);
    EXPECT_EQ(project->GetCached(MakePrototype(2, "A").Get(), tciFormat).Get(), format.Get());
    auto fresh = project->GetCached(MakePrototype(1, "A").Get(), tciFormat);
    EXPECT_NE(fresh.Get(), format.Get());
}

TEST(FormatCache, AFormatChangedOutOfTheCacheIsFiledUnderItsValueWhenItComesBack)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    auto format = project->GetCached(MakePrototype(1, "A").Get(), tciFormat);
    ASSERT_TRUE(format);
    // Deleted (out of the cache), changed, and attached again, as undo and redo do.
    CDataUnknown::Delete(format.Get());
    const std::int32_t code = 3;
    EXPECT_EQ(format->ExchAttr(TestFormat::tagCode, &code, 0), 4);
    ASSERT_TRUE(format->Attach());
    EXPECT_EQ(project->GetCached(MakePrototype(3, "A").Get(), tciFormat).Get(), format.Get());
    auto fresh = project->GetCached(MakePrototype(1, "A").Get(), tciFormat);
    EXPECT_NE(fresh.Get(), format.Get());
    // A format read before it is filed is found by the value its records gave it.
    auto read = ReadFormat(*project, 40, 9, "B");
    ASSERT_TRUE(read);
    EXPECT_EQ(project->GetCached(MakePrototype(9, "B").Get(), tciFormat).Get(), read.Get());
}

TEST(FormatCache, CreateCachedByIdKeepsIdsUnique)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    CDataCacher &cache = *project->GetCache();
    ASSERT_TRUE(ReadFormat(*project, 4, 1, "x"));
    EXPECT_EQ(cache.NextIdOf(tciFormat), 5);

    XPtr<CDataUnknown> out = MakePrototype(0, "sentinel");
    EXPECT_FALSE(cache.CreateCachedById(tciFormat, 4, std::addressof(out)));
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(cache.NextIdOf(tciFormat), 5);

    ASSERT_TRUE(cache.CreateCachedById(tciFormat, -1, std::addressof(out)));
    EXPECT_EQ(out->GetId(), 5);
    EXPECT_EQ(cache.NextIdOf(tciFormat), 6);
    EXPECT_TRUE(out->IsDeleted()) << "made, not attached";

    EXPECT_FALSE(cache.CreateCachedById(-1999, 1, std::addressof(out)));
    EXPECT_FALSE(cache.IsCachedClass(-1999));
    EXPECT_TRUE(cache.IsCachedClass(-30));
    EXPECT_FALSE(project->GetCached(MakePrototype(1, "x").Get(), -1999));

    // Through the factory, a cached class under the project is made by the cache.
    auto made = project->CreateObject(project.Get(), tciFormat, 20, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(cache.Find(tciFormat, 20), made.Get());
    EXPECT_EQ(cache.NextIdOf(tciFormat), 21);
}

TEST(FormatCache, PurgeKeepsWhatOthersReference)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    CDataCacher &cache = *project->GetCache();
    auto kept = project->GetCached(MakePrototype(1, "kept").Get(), tciFormat);
    project->GetCached(MakePrototype(2, "unused").Get(), tciFormat);
    ASSERT_EQ(cache.Count(tciFormat), 2u);
    cache.PurgeUnused();
    EXPECT_EQ(cache.Count(tciFormat), 1u);
    EXPECT_EQ(cache.Find(tciFormat, kept->GetId()), kept.Get());
    EXPECT_FALSE(kept->IsDeleted());
    // A purged value is made again under a new id.
    auto again = project->GetCached(MakePrototype(2, "unused").Get(), tciFormat);
    EXPECT_EQ(again->GetId(), 3);
}

TEST(FormatCache, FormatObjectsCarryTheirMarkAndEndTheirFields)
{
    HeapBalance balance;
    auto project = MakeCacheProject();
    auto format = project->GetCached(MakePrototype(1, "A", 2).Get(), tciFormat);
    EXPECT_EQ(format->GetLoadState(), CDataCached::cachedMark);
    EXPECT_EQ(format->ExchAttr(0x7B, nullptr, 0), 4) << "whatever field it stores";
    struct Tags final : XAction
    {
        std::vector<int> tags;
        void OnReference(XObj *) override {}
        void OnField(int tag, const void *, int) override { tags.push_back(tag); }
        void OnLazyValue(XOnDmnd *) override {}
        void OnChild(XObj *) override {}
        const int *GetVersion() override { return nullptr; }
    } written;
    format->WriteFields(written);
    ASSERT_FALSE(written.tags.empty());
    EXPECT_EQ(written.tags.back(), -1);
    EXPECT_FALSE(format->HasName());
}

namespace {

class Sink final : public zt::IDwnldNotify
{
public:
    void notifyStartBinding(zt::IZtImage *) override { events.push_back("start"); }
    void notifyDownloaded(zt::IZtImage *, bool ok) override
    {
        events.push_back(ok ? "done" : "done-failed");
        if (owner)
            pendingSeen = owner->HasPendingDownloads(); // asks back under the lock
    }
    void failedStopBinding(zt::IZtImage *, int32_t, const QString &, const QString &) override
    {
        events.push_back("failed");
    }
    void notifyUpdated(zt::IZtImage *) override
    {
        events.push_back("updated");
        if (throwOnUpdate)
            throw std::runtime_error("sink fails");
    }
    std::vector<std::string> events;
    CDownloadNotices *owner = nullptr;
    bool pendingSeen = false;
    bool throwOnUpdate = false;
};

zt::IZtImage *FakeImage(std::uintptr_t n)
{
    return reinterpret_cast<zt::IZtImage *>(n * 16); // only compared, never used
}

} // namespace

TEST(DownloadNotices, FinishedImagesWaitUntilUpdated)
{
    CDownloadNotices notices;
    Sink sink;
    sink.owner = &notices;
    notices.SetClientSink(&sink);
    notices.notifyStartBinding(FakeImage(1));
    EXPECT_FALSE(notices.HasPendingDownloads());
    notices.notifyDownloaded(FakeImage(1), true);
    EXPECT_TRUE(sink.pendingSeen);
    notices.failedStopBinding(FakeImage(2), -1, "http://example.org/a.png", "404");
    notices.notifyDownloaded(FakeImage(1), false);

    notices.notifyUpdated(FakeImage(3)); // not in the list: nothing changes
    EXPECT_TRUE(notices.HasPendingDownloads());
    sink.throwOnUpdate = true;
    notices.notifyUpdated(FakeImage(1)); // both entries go, although the sink throws
    const std::vector<zt::IZtImage *> expected = {FakeImage(2)};
    EXPECT_EQ(notices.TakeFinished(), expected);
    EXPECT_FALSE(notices.HasPendingDownloads());
    const std::vector<std::string> events = {"start",       "done",    "failed",
                                             "done-failed", "updated", "updated"};
    EXPECT_EQ(sink.events, events);
}

TEST(DownloadNotices, NoticesFromAnotherThreadAreSerialised)
{
    CDownloadNotices notices;
    constexpr int count = 2000;
    std::thread downloads([&notices] {
        for (int i = 1; i <= count; ++i)
            notices.notifyDownloaded(FakeImage(std::uintptr_t(i)), true);
    });
    std::size_t taken = 0;
    while (taken < count) {
        taken += notices.TakeFinished().size();
        std::this_thread::yield();
    }
    downloads.join();
    EXPECT_EQ(taken, std::size_t(count));
    EXPECT_FALSE(notices.HasPendingDownloads());
}

} // namespace kvx::test
