// The command records the program builds and the property list they carry: each form gives
// the engine part its kind, value and target; the list hands out its properties in order with
// a reference each, and nothing while its cursor is empty.

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XProperty.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTCommand.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::CommandFormsTest {

using CObjectList = nmZTUI::View::CXObjList;

TEST(XPropList, HandsOutItsPropertiesInOrderOnceReset)
{
    CXPropList list;
    XObj *out = reinterpret_cast<XObj *>(1);
    EXPECT_FALSE(list.xiRestart()) << "an empty list";
    EXPECT_FALSE(list.xiGetNext(&out));
    EXPECT_EQ(out, nullptr);

    XPropAuto<CPosLayoutProp> first;
    XPropAuto<CPosLayoutProp> second;
    list.AddTail(&first);
    list.AddTail(&second);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.xiGetNext(&out)) << "the cursor stays empty until Reset";

    const auto countOf = [](XPropAuto<CPosLayoutProp> &property) {
        property.AddRef();
        return property.Release();
    };
    const unsigned long firstCount = countOf(first);
    ASSERT_TRUE(list.xiRestart());
    ASSERT_TRUE(list.xiGetNext(&out));
    EXPECT_EQ(out, static_cast<XObj *>(&first));
    EXPECT_EQ(countOf(first), firstCount + 1) << "the element handed out holds a reference";
    out->Release();
    ASSERT_TRUE(list.xiGetNext(&out));
    EXPECT_EQ(out, static_cast<XObj *>(&second));
    out->Release();
    EXPECT_FALSE(list.xiGetNext(&out));
    EXPECT_EQ(countOf(first), firstCount) << "the list itself took no reference";
}

TEST(ZTCommand, EachFormFillsTheEnginePart)
{
    XPropAuto<CPosLayoutProp> property;
    XPropAuto<CPosLayoutProp> target;
    CXPropList properties;
    properties.AddTail(&property);
    CObjectList objects;
    objects.AddTail(&target);
    XVariant number;
    number.SetInt(7);
    const XCommand sort = XCommand::ForInteger(ckSort, 3, &target);
    int view = 0;

    struct Row
    {
        const char *form;
        std::function<CZTCommand()> make;
        int kind;
        int valueKind;
        XObj *valueObject;
        XObj *targetObject;
    };
    XObj *const propertyList = static_cast<XObj *>(static_cast<XIterator *>(&properties));
    XObj *const objectList = static_cast<XObj *>(static_cast<XIterator *>(&objects));
    const Row rows[] = {
        {"property list onto an object list",
         [&] { return CZTCommand(&properties, &objects, &view, 2); }, ckSetProperty, xvObject,
         propertyList, objectList},
        {"no lists", [&] { return CZTCommand(static_cast<CXPropList *>(nullptr),
                                              static_cast<CObjectList *>(nullptr), &view, 2); },
         ckSetProperty, xvEmpty, nullptr, nullptr},
        {"property list onto an object",
         [&] { return CZTCommand(&properties, static_cast<XObj *>(&target), &view, 2); },
         ckSetProperty, xvObject, propertyList, &target},
        {"object onto an object list",
         [&] { return CZTCommand(static_cast<XObj *>(&property), &objects, &view, 2); },
         ckSetProperty, xvObject, &property, objectList},
        {"object onto an object",
         [&] {
             return CZTCommand(static_cast<XObj *>(&property), static_cast<XObj *>(&target),
                               &view, 2);
         },
         ckSetProperty, xvObject, &property, &target},
        {"a target list alone",
         [&] { return CZTCommand(static_cast<XIterator *>(&objects), &view, 2); }, ckNone,
         xvEmpty, nullptr, objectList},
        {"a value", [&] { return CZTCommand(&number, &target, &view, 2); }, ckSetValue, xvInt,
         nullptr, &target},
        {"a copy", [&] { return CZTCommand(&sort, &view, 2); }, ckSort, xvInt, nullptr,
         &target},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form);
        const CZTCommand command = row.make();
        EXPECT_EQ(command.m_kind, row.kind);
        EXPECT_EQ(command.m_value.GetKind(), row.valueKind);
        if (row.valueKind == xvObject) {
            EXPECT_EQ(command.m_value.GetObject(), row.valueObject);
        }
        EXPECT_EQ(command.m_target.Get(), row.targetObject);
        EXPECT_EQ(command.GetContext(), &view);
        EXPECT_EQ(command.GetEndHint(), 2);
    }
    EXPECT_EQ(CZTCommand::IntegerValue(5).GetKind(), xvInt);
}

} // namespace kvx::test::CommandFormsTest
