// The object serializers: one object stored as a bare object stream and brought back into a
// project, and their refusals.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/XObjectSerializers.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace kvx::test::ObjectSerializerTest {

using object_stream::Host;

QByteArray serialized(XObj *object, int *result = nullptr)
{
    XPtr<XObjectWriter> writer;
    EXPECT_TRUE(CreateObjectWriter(&writer));
    sm::CMemoryStream stream;
    const int answer = writer->Serialize(object, &stream);
    if (result)
        *result = answer;
    else
        EXPECT_EQ(answer, 0);
    return stream.data();
}

int deserialized(XObj *target, const QByteArray &bytes)
{
    XPtr<XObjectReader> reader;
    EXPECT_TRUE(CreateObjectReader(&reader));
    return reader->Deserialize(target, bytes.constData(), long(bytes.size()));
}

XObj *asObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

/// The third person of the scenario, in the scenario's order.
XPtr<CDataUnknown> thirdPerson(CDataUnknown *scenario)
{
    auto *typed = dynamic_cast<XChScenario *>(asObj(scenario));
    XPtr<XIterator> persons;
    if (typed)
        typed->GetPersons(&persons);
    XPtr<XObj> element;
    for (int i = 0; persons && i < 3 && persons->Next(element); ++i) {
    }
    return XPtr<CDataUnknown>(element ? element->AsDataUnknown() : nullptr);
}

/// The generated scenario: the first that has persons.
XPtr<CDataUnknown> scenarioWithPersons(CDataUnknown *project)
{
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(project, ciScenario)) {
        if (thirdPerson(scenario.Get()))
            return scenario;
    }
    return {};
}

class ObjectSerializers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = object_stream::NamedOrganisation(host, 30);
        ASSERT_TRUE(source);
        scenario = scenarioWithPersons(source.Get());
        ASSERT_TRUE(scenario);
        person = thirdPerson(scenario.Get());
        ASSERT_TRUE(person);
    }
    Host host;
    XPtr<CProject> source;
    XPtr<CDataUnknown> scenario;
    XPtr<CDataUnknown> person;
};

TEST_F(ObjectSerializers, AnObjectStoredAndBroughtBackIsTheSame)
{
    const QByteArray bytes = serialized(asObj(person.Get()));
    ASSERT_GT(bytes.size(), 10);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC7) << "the person's record, no header";
    EXPECT_NE(bytes.left(4), QByteArray("qyv\0", 4));

    // A twin of the project without the person gets it back from the bytes.
    XPtr<CProject> twin = object_stream::NamedOrganisation(host, 30);
    XPtr<CDataUnknown> twinScenario = scenarioWithPersons(twin.Get());
    ASSERT_TRUE(twinScenario);
    XPtr<CDataUnknown> twinPerson = thirdPerson(twinScenario.Get());
    ASSERT_TRUE(twinPerson);
    ASSERT_EQ(twinPerson->GetId(), person->GetId());
    ASSERT_EQ(twin->ExecuteCommand(XCommand(asObj(twinPerson.Get()))), 0);
    XPtr<XObj> gone;
    EXPECT_FALSE(twinScenario->FindChild(ciPerson, person->GetId(), &gone) && gone);

    EXPECT_EQ(deserialized(asObj(twinScenario.Get()), bytes), 0);
    XPtr<XObj> back;
    ASSERT_TRUE(twinScenario->FindChild(ciPerson, person->GetId(), &back) && back);
    // Brought back into the project it left, the person takes a fresh key number (its first
    // record): the old one stays with the deleted person that undo keeps. The rest is the same.
    const QByteArray again = serialized(back.Get());
    ASSERT_EQ(static_cast<unsigned char>(again[3]), 0xF4) << "the key number first";
    EXPECT_NE(again.mid(4, 2), bytes.mid(4, 2));
    EXPECT_EQ(again.mid(6), bytes.mid(6)) << "the person brought back stores the same";

    // Read into the object itself, the bytes change nothing.
    EXPECT_EQ(deserialized(asObj(person.Get()), bytes), 0);
    EXPECT_EQ(serialized(asObj(person.Get())), bytes);
}

TEST_F(ObjectSerializers, RefuseWhatIsNoPersistentObjectAndBrokenBytes)
{
    XPtr<CStdListIterator> notPersistent;
    notPersistent.Assign(new CStdListIterator);
    int result = 0;
    EXPECT_TRUE(serialized(notPersistent.Get(), &result).isEmpty());
    EXPECT_EQ(result, -2);
    EXPECT_EQ(deserialized(notPersistent.Get(), QByteArray("\xC7\x80\x01\xFF\xC0\xC0", 6)), -2);
    EXPECT_FALSE(CreateObjectWriter(nullptr));
    EXPECT_FALSE(CreateObjectReader(nullptr));

    const QByteArray bytes = serialized(asObj(person.Get()));
    EXPECT_EQ(deserialized(asObj(scenario.Get()), QByteArray()), 180) << "an empty buffer";
    for (int cut : {1, 3, int(bytes.size()) / 2, int(bytes.size()) - 1})
        EXPECT_EQ(deserialized(asObj(scenario.Get()), bytes.left(cut)), 180) << cut;
    EXPECT_EQ(serialized(asObj(person.Get())), bytes) << "the failed reads changed nothing";
}

} // namespace kvx::test::ObjectSerializerTest
