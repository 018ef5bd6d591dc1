#pragma once

// The setting of the command tests: an attached project with a scenario that holds the test's
// objects, and small helpers to build targets and values.

#include "CommandTestModel.h"
#include "Corvalin/Project/Project.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>

namespace kvx::test {

inline XPtr<CStdListIterator> ListOf(std::initializer_list<XObj *> objects)
{
    return ListOf(std::vector<XObj *>(objects));
}

inline XObj *AsObj(CDataUnknown *object)
{
    return static_cast<XObj *>(object);
}

inline std::size_t UndoCount(CProject &project)
{
    XPtr<XIterator> list;
    project.GetUndoSteps(&list);
    return list ? static_cast<std::size_t>(list->xiGetSize()) : 0;
}

// A property that carries nothing; the doubles log that it reached them.
class TestProperty final : public XProperty
{
public:
    static XPtr<TestProperty> Make()
    {
        XPtr<TestProperty> property;
        property.Assign(new TestProperty);
        return property;
    }
    bool Intersect(const XProperty &) override { return false; }
    bool CopyFrom(const XProperty &) override { return false; }
    bool CompleteFrom(const XProperty &, std::int32_t) override { return false; }
    bool IsEqual(const XProperty &other) const override { return &other == this; }
};

// The project and a scenario holding the test's objects. Tests keep a HeapBalance declared
// before their fixtures.
struct Fixture
{
    Fixture()
    {
        project = AttachedProject();
        scenario = InsertCmdNode(*project, project.Get(), ciScenario, 1, &log);
    }
    ~Fixture()
    {
        scenario.Release();
        project.Release();
    }
    XPtr<CmdNode> Node(int id, int classId = tciCmdNode, CDataUnknown *holder = nullptr)
    {
        return InsertCmdNode(*project, holder ? holder : scenario.Get(), classId, id, &log);
    }

    CommandLog log;
    XPtr<CProject> project;
    XPtr<CmdNode> scenario;
};

inline XVariant Int(std::int32_t value)
{
    XVariant variant;
    variant.SetInt(value);
    return variant;
}

} // namespace kvx::test
