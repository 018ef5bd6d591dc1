#include "TestModel.h"

namespace kvx::test {

namespace {
TestNode::Creator g_nodeCreator;
}

XPtr<TestNode> MakeNode(CDataUnknown *holder, int id, NodeLog *log)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, tciNode, id, std::addressof(made));
    XPtr<TestNode> node(made.Get() ? dynamic_cast<TestNode *>(made.Get()) : nullptr);
    if (node)
        node->log = log;
    return node;
}

XPtr<TestNode> CreateNode(TestProject &project, CDataUnknown *holder, int id, NodeLog *log)
{
    XPtr<CDataUnknown> made = project.CreateObject(holder, tciNode, id, nullptr);
    XPtr<TestNode> node(made.Get() ? dynamic_cast<TestNode *>(made.Get()) : nullptr);
    if (node)
        node->log = log;
    return node;
}

} // namespace kvx::test
