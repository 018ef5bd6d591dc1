#include "ProjectPeers.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/StdListIterator.h"

#include <cstring>

namespace kvx::test {

class TestPeer::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciPeer, sizeof(TestPeer), "TestPeer")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TestPeer(holder, id), out);
    }
};

namespace {
TestPeer::Creator g_peerCreator;
} // namespace

bool TestPeer::GetFieldDefs(XIterator **out)
{
    if (out) {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (XChFieldDef *fieldDef : groupFields)
            list->append(fieldDef);
        list->xiRestart();
        *out = list.Detach();
    }
    return anyField;
}

bool TestPeer::GetProp(XProperty *property, bool mode)
{
    auto *style = property ? dynamic_cast<CExpGroupStyle *>(property) : nullptr;
    if (!style || property->GetPropId() != xpExpGroupStyle)
        return TestNode::GetProp(property, mode);
    style->m_members &= CExpGroupStyle::mGroupFlag;
    if (groupFlag < 0)
        style->m_members = 0;
    else
        style->m_groupFlag = static_cast<std::uint8_t>(groupFlag);
    return true;
}

void TestPeer::SetProp(XProperty *property)
{
    auto *style = property ? dynamic_cast<CExpGroupStyle *>(property) : nullptr;
    if (!style || (style->m_members & CExpGroupStyle::mGroupFlag) == 0)
        return;
    groupFlag = style->m_groupFlag;
    if (events)
        events->push_back(name + " groupFlag " + std::to_string(groupFlag));
}

namespace {

XPtr<TestPeer> makePeer(CProject &project, int classId, int id, const std::string &name,
                        std::vector<std::string> *events)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&project, tciPeer, id, &made);
    XPtr<TestPeer> peer(made.Get() ? dynamic_cast<TestPeer *>(made.Get()) : nullptr);
    if (peer) {
        peer->reportedClassId = classId;
        peer->name = name;
        peer->events = events;
    }
    return peer;
}

} // namespace

XPtr<TestPeer> AddPeer(CProject &project, int classId, int id, const std::string &name,
                       std::vector<std::string> *events)
{
    XPtr<TestPeer> peer = makePeer(project, classId, id, name, events);
    EXPECT_TRUE(peer && project.InsertObject(peer.Get())) << name;
    return peer;
}

XPtr<TestPeer> CreatePeer(CProject &project, int classId, int id, const std::string &name,
                          std::vector<std::string> *events)
{
    XPtr<TestPeer> peer = makePeer(project, classId, id, name, events);
    EXPECT_TRUE(peer && project.CreateObject(&project, classId, id, peer.Get())) << name;
    return peer;
}

XPtr<TestPeer> MakeLoosePeer(CProject &project, int classId, int id, const std::string &name)
{
    return makePeer(project, classId, id, name, nullptr);
}

XPtr<CProject> PeerProject()
{
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_TRUE(project->Attach());
    return project;
}

std::vector<std::string> NamesOf(CProject &project, int classId)
{
    // The project's built-in objects (the expression group and criteria 0, the constant 100)
    // stand in every project; they are left out. An object of the model's own classes is
    // named by its id.
    std::vector<std::string> names;
    XPtr<XIterator> children;
    project.GetChildren(classId, &children);
    XPtr<XObj> child;
    while (children && children->Next(child)) {
        CDataUnknown *data = child->AsDataUnknown();
        const int id = data->GetId();
        const bool builtIn = ((classId == ciRefGroup || classId == ciCriteria) && id == 0) ||
                             (classId == ciConstant && id == 100);
        if (builtIn)
            continue;
        auto *peer = dynamic_cast<TestPeer *>(data);
        names.push_back(peer ? peer->name : "#" + std::to_string(id));
    }
    return names;
}

void RecordingAction::OnField(int tag, const void *data, int count)
{
    Field field{tag, {}, count};
    int size = 0;
    const int type = AttrTypeOf(tag);
    if (type >= 0) {
        size = AttrElementSize(type);
        if (AttrIsCounted(type))
            size *= count;
    }
    if (data && size > 0) {
        field.bytes.resize(static_cast<std::size_t>(size));
        std::memcpy(field.bytes.data(), data, field.bytes.size());
    }
    fields.push_back(std::move(field));
}

} // namespace kvx::test
