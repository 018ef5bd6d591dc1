#pragma once
// The fixture of the record-table tests: a generated organisation of twelve boxes whose first
// object of each class is kept, with the read-back check every class passes.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordsSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>

namespace kvx::test::tabled_records {

/// The first object of each class below the walked object, as a chart writer meets them.
class FirstOfEachClass final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        CDataUnknown *object = child ? child->AsDataUnknown() : nullptr;
        if (!object)
            return;
        found.emplace(object->GetClassId(), object);
        object->WriteFields(*this);
    }
    const int *GetVersion() override { return nullptr; }

    std::map<int, CDataUnknown *> found;
};

using stored_records::asRead;
using stored_records::bytesOf;

/// What `object` writes it reads back without a fault, at the current version and at each of
/// `versions`, and writes the same records again (an older file's records leave alone what
/// that file does not carry).
inline void ExpectReadsBack(CDataHolder &project, CDataUnknown &object,
                            std::initializer_list<int> versions)
{
    const auto written = fuzz_support::WrittenRecords(object);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(fuzz_support::ApplyRecords(project, object, asRead(written)), std::nullopt)
        << "what a class writes is never damaged";
    EXPECT_EQ(fuzz_support::WrittenRecords(object), written);
    for (int version : versions) {
        EXPECT_EQ(fuzz_support::ApplyRecords(project, object,
                                             asRead(fuzz_support::WrittenRecords(object, version))),
                  std::nullopt)
            << "nor what it writes for an older file, at " << std::hex << version;
        EXPECT_EQ(fuzz_support::WrittenRecords(object), written) << std::hex << version;
    }
}

using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

class TabledRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        // The walk keeps the first object of each class it meets: the persons' values are
        // filled through their objects, so that the first value met is one the person holds.
        generator->SetValuesThroughObjects(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        FirstOfEachClass walk;
        Project().WriteFields(walk);
        objects = walk.found;
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    /// A field definition of `schema`, made as a user makes one.
    CFieldDef *newField(std::int32_t schema)
    {
        XPtr<XChFieldDef> made;
        Project().NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (field) {
            CDoingScope step(&Project());
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        }
        return field;
    }
    /// The box's own format of `field`, with a shadow of its own.
    CFieldFmt *ownFormat(CPosition &box, CFieldDef &field)
    {
        XPtr<CDataUnknown> made =
            Project().CreateObject(&box, ciFieldFmt, field.CDataTNamed::GetId(), nullptr);
        auto *format = dynamic_cast<CFieldFmt *>(made.Get());
        if (!format)
            return nullptr;
        XPropAuto<CTextShadowProp> textShadow(CShadowStyle::AllMembers);
        XPropAuto<CPictureShadowProp> pictureShadow(CShadowStyle::AllMembers);
        textShadow.m_offsetX = pictureShadow.m_offsetX = 2;
        CDoingScope step(&Project());
        if (format->IsPictureField())
            format->SetProp(&pictureShadow);
        else
            format->SetProp(&textShadow);
        return format;
    }
    CDataUnknown *first(int classId)
    {
        const auto found = objects.find(classId);
        return found == objects.end() ? nullptr : found->second;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::map<int, CDataUnknown *> objects;
};

} // namespace kvx::test::tabled_records
