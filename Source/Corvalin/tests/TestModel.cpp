#include "TestModel.h"

#include "Smorvale/Model/StdListIterator.h"

namespace kvx::test {

XPtr<CStdListIterator> ListOf(const std::vector<XObj *> &objects)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (XObj *object : objects)
        list->append(object);
    list->xiRestart();
    return list;
}

XPtr<CStdListIterator> ListOf(const std::vector<XPtr<CDataUnknown>> &objects)
{
    std::vector<XObj *> plain;
    plain.reserve(objects.size());
    for (const XPtr<CDataUnknown> &object : objects)
        plain.push_back(static_cast<XObject *>(object.Get()));
    return ListOf(plain);
}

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
