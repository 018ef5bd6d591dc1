// Feeds arbitrary bytes as an old report block (the report definitions older chart files
// kept in one block), read against a project with a few fields. Checks what opening such a
// file relies on: never a crash, never a read past the block (the sanitizers watch), at most
// one report per record the block announces, and the reports it gave, written back as a block
// and read again, write the very same block.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/OldReportBlock.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <cstring>

namespace {

/// A project with four fields (ids from 0), one of them an amount, taken apart when it goes.
struct COldReportFuzzProject
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();

    COldReportFuzzProject()
    {
        project->Attach();
        kvx::CDoingScope step(project.Get());
        std::int32_t type = 1;
        for (const char *name : {"Name", "Region", "Salary", "Site"}) {
            kvx::XPtr<kvx::XChFieldDef> field;
            project->NewFieldDef(&field, -1);
            if (auto *def = dynamic_cast<kvx::CFieldDef *>(field.Get())) {
                std::int32_t schema = type++ == 3 ? 4 : 1;
                def->SetFieldValue(kvx::CFieldDef::tagSchema, &schema, 0);
                kvx::XVariant text;
                text.SetText(QString::fromLatin1(name));
                def->SetValue(text);
            }
        }
    }
    ~COldReportFuzzProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    COldReportFuzzProject(const COldReportFuzzProject &) = delete;
    COldReportFuzzProject &operator=(const COldReportFuzzProject &) = delete;

    int ReportCount()
    {
        kvx::XPtr<kvx::XIterator> all;
        project->GetReports(&all);
        int count = 0;
        if (!all)
            return 0;
        all->Reset();
        kvx::XPtr<kvx::XObj> next;
        while (all->Next(next))
            ++count;
        return count;
    }
};

/// Numbers every field by its id, as the reading side resolves them.
class COldReportFuzzMap final : public expression::IFieldMap
{
public:
    int GetFieldIndex(kvx::XObj *fieldDef) override
    {
        kvx::XChFieldDef *field = fieldDef ? fieldDef->AsFieldDef() : nullptr;
        return field ? int(field->GetId()) : -1;
    }
    bool FindFieldType(kvx::XObj *, int &) override { return false; }
    bool FindVariableKind(std::int32_t, std::int32_t &) override { return false; }
};

QByteArray oldReportFuzzBytes(const kvx::XVariant &value)
{
    return QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                      qsizetype(value.GetBytesLength()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    COldReportFuzzMap map;
    QByteArray written;
    {
        COldReportFuzzProject holder;
        kvx::XVariant block;
        block.SetBytes(std::uint32_t(size), data);
        {
            kvx::CDoingScope step(holder.project.Get());
            kvx::COldReportBlock::Read(holder.project.Get(), block);
        }
        std::int32_t announced = 0;
        if (size >= 8)
            std::memcpy(&announced, data + 4, 4);
        const int made = holder.ReportCount();
        if (made > 0 && made > announced)
            __builtin_trap(); // a report that no record gave
        kvx::XVariant out;
        kvx::COldReportBlock::Write(holder.project.Get(), out, &map, nullptr);
        written = oldReportFuzzBytes(out);
    }
    COldReportFuzzProject again;
    kvx::XVariant block;
    block.SetBytes(std::uint32_t(written.size()), written.constData());
    {
        kvx::CDoingScope step(again.project.Get());
        kvx::COldReportBlock::Read(again.project.Get(), block);
    }
    kvx::XVariant out;
    kvx::COldReportBlock::Write(again.project.Get(), out, &map, nullptr);
    if (oldReportFuzzBytes(out) != written)
        __builtin_trap(); // written, read and written again must not change
    return 0;
}
