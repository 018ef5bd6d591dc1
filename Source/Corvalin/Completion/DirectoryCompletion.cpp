#include "Corvalin/Completion/DirectoryCompletion.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

namespace kvx {

namespace directory_completion {

/// The built-in directories a completion fills: the second and the third.
constexpr int builtIns[] = {2, 3};

} // namespace directory_completion

CDirectoryCompletion::CDirectoryCompletion(CProjectServices &project)
    : m_project(project)
{}

int CDirectoryCompletion::fieldTypeOf(int fieldDefId) const
{
    XChFieldDef *definition = nullptr;
    if (!m_project.Project().GetFieldDef(fieldDefId, &definition) || !definition)
        return -1;
    const int type = definition->FieldType();
    definition->Release();
    return type;
}

int CDirectoryCompletion::DropPictureColumns()
{
    XPtr<CStdListIterator> targets;
    targets.Assign(new CStdListIterator);
    std::vector<XPtr<XObj>> kept; // the list iterator does not count its elements
    for (int builtIn : directory_completion::builtIns) {
        XPtr<XChIndex> index;
        if (!m_project.Document().BuiltInIndex(builtIn, &index, true) || !index)
            continue;
        XPtr<XIterator> columns;
        index->GetItems(&columns);
        XPtr<XObj> each;
        while (columns && columns->Next(each)) {
            XPtr<XChIndexItem> column;
            if (!QueryFrom(each.Get(), &column) || !column ||
                fieldTypeOf(column->GetId()) != pictureFieldType)
                continue;
            kept.push_back(each);
            targets->append(each.Get());
        }
    }
    if (kept.empty())
        return 0;
    targets->xiRestart();
    m_project.Project().ExecuteCommand(XCommand(static_cast<XIterator *>(targets.Get())));
    return static_cast<int>(kept.size());
}

int CDirectoryCompletion::FillEmptyDirectories()
{
    XPtr<XChIndex> index;
    if (m_project.Document().BuiltInIndex(2, &index, false) &&
        m_project.Document().BuiltInIndex(3, &index, false))
        return 0;
    m_project.Fields().ChooseDesignatedFields();
    CDataUnknown *designated = m_project.Fields().DesignatedField(1);
    if (!designated)
        return 0;
    const int fieldDefId = designated->GetId();
    if (fieldTypeOf(fieldDefId) == pictureFieldType)
        return 0;
    int filled = 0;
    for (int builtIn : directory_completion::builtIns) {
        XPtr<XChIndex> directory;
        if (!m_project.Document().BuiltInIndex(builtIn, &directory, true) || !directory ||
            directory->GetItemCount() != 0)
            continue;
        filled += directory->AddField(nullptr, fieldDefId, nullptr) ? 1 : 0;
    }
    return filled;
}

} // namespace kvx
