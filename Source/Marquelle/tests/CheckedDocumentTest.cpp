// A save checks the project before it writes it, and the check builds the whole document to
// know what its code page holds. A check that reports nothing keeps that document for the
// write after it: the write takes it while the project stands as it was checked (the save's own
// stamp of file kind and time aside) and builds the document afresh after any other change, so
// that what is written is always the document the project makes when it is written.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Marquelle/Writer/ZtmlWriter.h"
#include "OrgFields.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace CheckedDocumentTest {

using namespace ZTML::test;
using kvx::test::COrgGenerator;

/// A designed organisation of `boxes` boxes with persons, its document showing its first chart.
std::unique_ptr<Organisation> designed(int boxes)
{
    return std::make_unique<Organisation>(boxes, COrgGenerator::EShape::Organisation, true,
                                          COrgGenerator::EDesign::Default);
}

/// The user's edit of the surname of box `index`: one step of the value command.
bool writeSurname(Organisation &org, std::size_t index, const QString &surname)
{
    kvx::CFieldDef *field = org.generator->Fields().Fields()[kvx::test::COrgFields::surnameField];
    auto *box = dynamic_cast<kvx::CPosition *>(
        static_cast<kvx::XChPosition *>(org.generator->Boxes().at(index)));
    kvx::CFieldVal *value = box ? kvx::box_field_value::ValueOf(box, field) : nullptr;
    if (!value)
        return false;
    kvx::XVariant text;
    text.SetText(surname);
    return org.project->ExecuteCommand(kvx::XCommand::ForVariant(value, text)) == 0;
}

/// The document `project` makes as it stands.
QByteArray freshDocument(kvx::CProject &project)
{
    QByteArray bytes;
    EXPECT_TRUE(ZT4::CWriter::DocumentBytes(&project, bytes));
    return bytes;
}

TEST(CheckedDocument, TheWriteTakesTheChecksDocumentOnlyWhileTheProjectStandsAsChecked)
{
    struct Row
    {
        const char *between;
        /// What happens between the check and the write; the project to write.
        std::function<kvx::CProject *(Organisation &checked, Organisation &other)> act;
        bool taken;
    };
    const std::vector<Row> rows = {
        {"nothing", [](Organisation &org, Organisation &) { return org.project.Get(); }, true},
        {"a surname written",
         [](Organisation &org, Organisation &) {
             EXPECT_TRUE(writeSurname(org, 3, QStringLiteral("Written-Between")));
             return org.project.Get();
         },
         false},
        {"a surname written and undone",
         [](Organisation &org, Organisation &) {
             EXPECT_TRUE(writeSurname(org, 5, QStringLiteral("Undone-Between")));
             EXPECT_EQ(org.project->UndoRedo(-1), 0);
             return org.project.Get();
         },
         false},
        {"another project written",
         [](Organisation &, Organisation &other) { return other.project.Get(); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.between);
        auto org = designed(30);
        auto other = designed(12);
        ASSERT_TRUE(org->built && other->built);
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get()));
        const QByteArray checkedBytes = freshDocument(*org->project);
        kvx::XPtr<kvx::XIterator> errors;
        ASSERT_FALSE(writer->CheckBeforeSave(org->project.Get(), &errors)) << "nothing to report";
        kvx::CProject *written = row.act(*org, *other);
        ASSERT_EQ(writer->WriteProject(written), 0);
        EXPECT_EQ(writer->WroteTheCheckedDocument(), row.taken);
        const QByteArray expected = freshDocument(*written);
        EXPECT_TRUE(sink->bytes == expected) << "the document the project makes as it is written";
        if (!row.taken && written == org->project.Get() &&
            std::string(row.between) == "a surname written") {
            EXPECT_FALSE(sink->bytes == checkedBytes) << "the edit is in the document";
        }
        // The kept document serves one write: the next builds its own.
        sink->bytes.clear();
        ASSERT_EQ(writer->WriteProject(written), 0);
        EXPECT_FALSE(writer->WroteTheCheckedDocument());
        EXPECT_TRUE(sink->bytes == expected);
    }
}

TEST(CheckedDocument, ACheckThatReportsSomethingKeepsNoDocument)
{
    // A project without a sub-chart to write reports it (140); a write after it builds.
    kvx::XPtr<kvx::CProject> empty = kvx::CProject::MakeProject();
    kvx::XPtr<KeepingSink> sink;
    sink.Assign(new KeepingSink);
    kvx::XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get()));
    kvx::XPtr<kvx::XIterator> errors;
    ASSERT_TRUE(writer->CheckBeforeSave(empty.Get(), &errors));
    writer->WriteProject(empty.Get());
    EXPECT_FALSE(writer->WroteTheCheckedDocument());
}

/// A registry holding the chart document alone, whose writers are remembered.
std::vector<kvx::XPtr<ZT4::CWriter>> madeWriters;

bool rememberingWriter(XSaveFilter *sink, kvx::XPtr<kvx::XDataWriter> *out, int code,
                       kvx::XSerializer *registry)
{
    if (!ZTML::CreateZtmlWriter(sink, out, code, registry) || !*out)
        return false;
    if (auto *writer = dynamic_cast<ZT4::CWriter *>(out->Get()))
        madeWriters.emplace_back(writer);
    return true;
}

kvx::XSerializerModule *rememberingModule()
{
    std::vector<kvx::SerializerDescriptor> rows;
    rows.push_back({4, u".ztml", 12, &ZTML::CreateZtmlReader, &rememberingWriter});
    return new kvx::XSerializerModule(std::move(rows));
}

/// Keeps the bytes a save writes.
class BytesSink final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }
    QByteArray bytes;
};

TEST(CheckedDocument, TheProgramsSaveBuildsTheDocumentOnceAndWritesWhatTheProjectMakes)
{
    kvx::CSerializer registry;
    registry.AddModule(&rememberingModule);
    auto org = designed(40);
    ASSERT_TRUE(org->built);
    // Saved as the user saves: after an edit, with the history kept, then again after another.
    QByteArray before;
    for (const QString &surname : {QStringLiteral("First-Save"), QStringLiteral("Second-Save")}) {
        SCOPED_TRACE(surname.toStdString());
        ASSERT_TRUE(writeSurname(*org, 7, surname));
        madeWriters.clear();
        BytesSink sink;
        ASSERT_EQ(kvx::SaveProjectThrough(registry, static_cast<kvx::XChProject *>(org->project.Get()),
                                          &sink, false, 4, 0, nullptr),
                  0);
        ASSERT_EQ(madeWriters.size(), 1u);
        EXPECT_TRUE(madeWriters.front()->WroteTheCheckedDocument())
            << "the save's own stamp is no change of what the document holds";
        EXPECT_TRUE(sink.bytes == freshDocument(*org->project));
        EXPECT_FALSE(sink.bytes == before) << "the edit since the last save is written";
        before = sink.bytes;
    }
    madeWriters.clear();
}

} // namespace CheckedDocumentTest
