// The stamped mark pass of the object-stream save: each save tells the objects it marks from
// those an earlier pass marked without an unmarking walk, so saves in a row, saves between
// marked copies and saves after the stamps began again all write what the project holds now.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Copy/ProjectCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ObjectStreamFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace kvx::test::MarkPassStampTest {

using object_stream::Host;
using object_stream::NamedOrganisation;

struct StampSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
};

/// The standard overseer, answering for itself that it cannot spare the unmarking: the save
/// storage unmarks the whole tree first, as every save did before passes were stamped.
class UnmarkingOverseer final : public IMarkedOverseer
{
public:
    explicit UnmarkingOverseer(CProject *project)
        : m_standard(project)
    {}
    int OnMarkBegin() override { return m_standard.OnMarkBegin(); }
    int OnStampedMarkBegin() override { return m_standard.OnMarkBegin(); }
    int OnMarkEnd() override { return m_standard.OnMarkEnd(); }
    XObj *GetMarkRoot() override { return m_standard.GetMarkRoot(); }
    bool CollectMarkRoots(std::vector<XObj *> &roots) override
    {
        return m_standard.CollectMarkRoots(roots);
    }
    void OnMarkNotice(XObj *object) override { m_standard.OnMarkNotice(object); }

private:
    CStdMarkedOverseer m_standard;
};

QByteArray savedWith(IMarkedOverseer &overseer)
{
    StampSink sink;
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
    int result = -1;
    EXPECT_TRUE(storage->Save(&result));
    EXPECT_EQ(result, 0);
    return sink.bytes;
}

QByteArray saved(CProject &project)
{
    CStdMarkedOverseer overseer(&project);
    return savedWith(overseer);
}

QByteArray savedAfterUnmarking(CProject &project)
{
    UnmarkingOverseer overseer(&project);
    return savedWith(overseer);
}

/// The first box of the organisation's hierarchy (the children of its first chart's boxes).
CPosition *firstBox(CProject &project)
{
    struct Find final : XDataAction
    {
        void Apply(CDataUnknown *object) override
        {
            if (!box && object->GetClassId() == ciPosition && object->GetId() > 0)
                box = dynamic_cast<CPosition *>(object);
        }
        CPosition *box = nullptr;
    } find;
    project.forAllData(find);
    return find.box;
}

/// The colour of `box`'s line shadow; all ones when it has none.
std::uint32_t lineShadowOf(CPosition *box)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::mColor);
    if (!box->GetProp(&shadow, false) || !(shadow.GetMembers() & CShadowStyle::mColor))
        return 0xFFFFFFFFu;
    return shadow.m_color;
}

/// Gives `box` a line shadow of `colour` in one step of the project.
void giveLineShadow(CProject &project, CPosition *box, std::uint32_t colour)
{
    XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
    shadow.m_style = ssDrop;
    shadow.m_color = colour;
    project.OpenStep(0, 0, true);
    box->SetProp(&shadow);
    project.CloseStep(0, false);
    ASSERT_EQ(lineShadowOf(box), colour);
}

TEST(MarkPassStamp, SavesInARowWriteWhatASaveAfterUnmarkingWrites)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 60);
    ASSERT_TRUE(project);
    const QByteArray unmarked = savedAfterUnmarking(*project);
    ASSERT_GT(unmarked.size(), 1000);
    for (int save = 0; save < 3; ++save)
        EXPECT_EQ(saved(*project), unmarked) << "save " << save;
    // A marked copy's pass unmarks and marks by the objects' marks alone: the next stamped
    // save is not misled by it, and the save after unmarking not by the stamps.
    XPtr<CProject> target = object_stream::NewProject(host, false);
    ASSERT_TRUE(target);
    {
        CProjectCopy copy(static_cast<XObject *>(target.Get()));
        copy.CopyFromProject(project.Get());
    }
    EXPECT_EQ(saved(*project), unmarked);
    EXPECT_EQ(savedAfterUnmarking(*project), unmarked);
    EXPECT_EQ(saved(*project), unmarked);
}

TEST(MarkPassStamp, AFormatNoLongerReferredToIsLeftOutByTheNextSave)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 30);
    ASSERT_TRUE(project);
    CPosition *box = firstBox(*project);
    ASSERT_NE(box, nullptr);
    const QByteArray before = saved(*project);

    giveLineShadow(*project, box, 0x123456u);
    const QByteArray edited = saved(*project);
    EXPECT_NE(edited, before) << "the box's shadow and its shared format are written";
    EXPECT_EQ(edited, savedAfterUnmarking(*project));

    // Undone, the box refers to its old look again: the format the last save marked is not
    // taken as marked by the next one.
    ASSERT_EQ(project->UndoRedo(-1), 0);
    const QByteArray undone = saved(*project);
    EXPECT_EQ(undone, savedAfterUnmarking(*project));
    EXPECT_EQ(undone, before);
}

TEST(MarkPassStamp, SavesGoOnWritingTheSameAfterTheStampsBeginAgain)
{
    Host host;
    XPtr<CProject> project = NamedOrganisation(host, 5);
    ASSERT_TRUE(project);
    CPosition *box = firstBox(*project);
    ASSERT_NE(box, nullptr);
    const QByteArray first = saved(*project);
    // More saves than there are stamps, with an edit and its undo on the way, so that the
    // objects marked by the edited save carry a stamp that comes round again.
    for (int save = 0; save < 300; ++save) {
        if (save == 10) {
            giveLineShadow(*project, box, 0xABCDEFu);
            EXPECT_NE(saved(*project), first);
            ASSERT_EQ(project->UndoRedo(-1), 0);
        }
        ASSERT_EQ(saved(*project), first) << "save " << save;
    }
    EXPECT_EQ(savedAfterUnmarking(*project), first);
}

} // namespace kvx::test::MarkPassStampTest
