// Feeds arbitrary bytes as a stored block of the import's combine settings, read against a
// project with a few fields. Checks what the import relies on: the block either loads (and a
// loaded record saved and loaded again gives the same record) or the answer is false with the
// record at its reset values; never a crash, never a read past the block.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/CombineInfo.h"
#include "Tessarin/Services/IPidMgr.h"

#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

/// One block in memory, as the wizards' store keeps it.
class CCombineFuzzStore final : public kvx::IPidMgr
{
public:
    long GetParamBinary(long, long size, unsigned char *buffer, long) const override
    {
        const long length = static_cast<long>(block.size());
        if (size <= 0 || !buffer)
            return length;
        const long copied = std::min(length, size);
        std::copy(block.begin(), block.begin() + copied, buffer);
        return copied;
    }
    bool PutParamBinary(long, long size, const unsigned char *data, long) override
    {
        block.assign(data, data + size);
        return true;
    }
    std::vector<unsigned char> block;
};

/// A project with three fields, taken apart (history first) when it goes.
struct CCombineFuzzProject
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();

    CCombineFuzzProject()
    {
        project->Attach();
        kvx::CDoingScope step(project.Get());
        for (const char *name : {"Region", "Team", "Site"}) {
            kvx::XPtr<kvx::XChFieldDef> field;
            project->NewFieldDef(&field, -1);
            if (auto *def = dynamic_cast<kvx::CFieldDef *>(field.Get())) {
                kvx::XVariant text;
                text.SetText(QString::fromLatin1(name));
                def->SetValue(text);
            }
        }
    }
    ~CCombineFuzzProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    CCombineFuzzProject(const CCombineFuzzProject &) = delete;
    CCombineFuzzProject &operator=(const CCombineFuzzProject &) = delete;
};

bool combineSame(const ImportData::CCombineInfo &a, const ImportData::CCombineInfo &b)
{
    if (a.fieldId != b.fieldId || a.enabled != b.enabled || a.leavesOnly != b.leavesOnly ||
        a.withoutPeers != b.withoutPeers || a.columns != b.columns ||
        bool(a.condition) != bool(b.condition))
        return false;
    return !a.condition || a.condition->ToBytes() == b.condition->ToBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    CCombineFuzzProject holder;
    kvx::CProject *project = holder.project.Get();
    CCombineFuzzStore store;
    store.block.assign(data, data + size);
    ImportData::CCombineInfo info;
    if (!ImportData::LoadCombineInfo(&store, project, info)) {
        if (!combineSame(info, ImportData::CCombineInfo()))
            __builtin_trap(); // a refused block leaves the reset record
        return 0;
    }
    CCombineFuzzStore again;
    if (!ImportData::SaveCombineInfo(&again, project, info))
        return 0; // off without a field, or a field the project lacks: not stored
    ImportData::CCombineInfo reloaded;
    if (!ImportData::LoadCombineInfo(&again, project, reloaded) || !combineSame(info, reloaded))
        __builtin_trap();
    return 0;
}
