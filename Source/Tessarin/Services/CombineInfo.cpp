// The stored form of the combine settings, in this order: version byte, field id, the field's
// name, enabled; from version 2 leaves only, the condition's length (-1 for none) and its stored
// form; from 3 without peers; from 4 a reserved byte and a reserved long (written 0, ignored);
// from 5 the columns. A constant-false condition loads as the constant true (no condition).

#include "Tessarin/Services/CombineInfo.h"

#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/DataBuffer.h"

#include <vector>

namespace ImportData {

namespace {

kvx::CProjectServices *combineServices(kvx::XProject *project)
{
    return project ? kvx::ProjectOf(static_cast<kvx::XObj *>(project)) : nullptr;
}

bool combineFieldName(kvx::XProject *project, std::int32_t id, QString &name)
{
    name.clear();
    if (id == -1)
        return true;
    kvx::CProjectServices *services = combineServices(project);
    kvx::CDataUnknown *field = services ? services->Fields().FieldDefOf(id) : nullptr;
    if (!field)
        return false;
    kvx::XVariant text;
    field->GetDisplayName(text);
    name = text.GetText();
    return true;
}

/// The id of the first field definition named `name` exactly; -1 when there is none.
long combineFieldByName(kvx::XProject *project, const QString &name)
{
    kvx::CProjectServices *services = combineServices(project);
    if (!services)
        return -1;
    for (const kvx::XPtr<kvx::CDataUnknown> &field : services->Fields().FieldDefsInOrder()) {
        if (!field)
            continue;
        kvx::XVariant text;
        field->GetDisplayName(text);
        if (text.GetText() == name)
            return field->GetId();
    }
    return -1;
}

bool combineBuild(kvx::XProject *project, const CCombineInfo &info, kvx::CDataBuffer &buffer)
{
    if (!info.enabled && info.fieldId == -1)
        return false;
    QString name;
    if (!combineFieldName(project, info.fieldId, name))
        return false;
    const unsigned char version = combineInfoVersion;
    buffer.AppendData(&version, 1);
    const std::int32_t id = info.fieldId;
    buffer.AppendData(&id, 4);
    buffer.AppendString(name);
    const unsigned char enabled = info.enabled ? 1 : 0;
    const unsigned char leaves = info.leavesOnly ? 1 : 0;
    buffer.AppendData(&enabled, 1);
    buffer.AppendData(&leaves, 1);
    if (info.condition) {
        const long size = info.condition->SizeEx();
        if (size <= 0 || size > INT32_MAX)
            return false;
        std::vector<char> stored(static_cast<std::size_t>(size));
        if (!info.condition->SaveEx(stored.data(), size))
            return false;
        const std::int32_t length = static_cast<std::int32_t>(size);
        buffer.AppendData(&length, 4);
        buffer.AppendData(stored.data(), length);
    } else {
        const std::int32_t none = -1;
        buffer.AppendData(&none, 4);
    }
    const unsigned char peers = info.withoutPeers ? 1 : 0;
    const unsigned char reservedByte = 0;
    const std::int32_t reservedLong = 0;
    buffer.AppendData(&peers, 1);
    buffer.AppendData(&reservedByte, 1);
    buffer.AppendData(&reservedLong, 4);
    const std::int32_t columns = info.columns;
    buffer.AppendData(&columns, 4);
    return true;
}

bool combineByte(kvx::CDataBuffer &buffer, bool &out)
{
    unsigned char value = 0;
    if (!buffer.ReadByte(value))
        return false;
    out = value != 0;
    return true;
}

/// Reads the members of the loaded buffer into `info`; false at the first thing that cannot be
/// read (the caller resets the record then).
bool combineRead(kvx::CDataBuffer &buffer, kvx::XProject *project, CCombineInfo &info)
{
    buffer.BeginRead();
    unsigned char version = 0;
    long storedId = -1;
    QString name;
    bool enabled = false;
    if (!buffer.ReadByte(version) || !buffer.ReadLong(storedId) || !buffer.ReadString(name) ||
        !combineByte(buffer, enabled))
        return false;
    if (version >= 2) {
        long length = 0;
        if (!combineByte(buffer, info.leavesOnly) || !buffer.ReadLong(length))
            return false;
        if (length > 0) {
            if (length > buffer.GetLength())
                return false;
            std::vector<char> stored(static_cast<std::size_t>(length));
            if (!buffer.ReadData(stored.data(), static_cast<int>(length)))
                return false;
            kvx::CProjectFieldDefHolder holder(
                project ? static_cast<kvx::XObj *>(project)->AsDataUnknown() : nullptr);
            const char *cursor = stored.data();
            bool ok = false;
            kvx::XPtr<CExpression> condition =
                CExpression::Load(cursor, cursor + length, &holder, &ok);
            if (!ok || !condition)
                return false;
            info.condition = condition;
        }
    }
    if (version >= 3 && !combineByte(buffer, info.withoutPeers))
        return false;
    if (version >= 4) {
        unsigned char reservedByte = 0;
        long reservedLong = 0;
        if (!buffer.ReadByte(reservedByte) || !buffer.ReadLong(reservedLong))
            return false;
    }
    if (version >= 5) {
        long columns = 1;
        if (!buffer.ReadLong(columns))
            return false;
        info.columns = static_cast<std::int32_t>(columns);
    }
    if (info.condition && info.condition->IsFalse()) {
        kvx::XVariant truth;
        truth.SetBool(true);
        const expression::IExprNodePtr root(new expression::CExprConstNode(truth, false));
        info.condition = kvx::XPtr<CExpression>(
            new CExpression(root.Get(), &info.condition->GetCountOptions()));
    }
    if (storedId != -1) {
        const long byName = combineFieldByName(project, name);
        info.fieldId = static_cast<std::int32_t>(byName != -1 ? byName : storedId);
    }
    info.enabled = enabled;
    return true;
}

bool combineFinish(kvx::CDataBuffer &buffer, kvx::XProject *project, CCombineInfo &info)
{
    if (combineRead(buffer, project, info))
        return true;
    info.Reset();
    return false;
}

} // namespace

void CCombineInfo::Reset()
{
    fieldId = -1;
    enabled = false;
    leavesOnly = false;
    withoutPeers = false;
    condition.Release();
    columns = 1;
}

bool ReadCombineInfo(const unsigned char *data, int size, kvx::XProject *project,
                     CCombineInfo &info)
{
    kvx::CDataBuffer buffer;
    buffer.CopyFrom(data, size);
    if (buffer.GetLength() <= 0)
        return false;
    return combineFinish(buffer, project, info);
}

bool LoadCombineInfo(const kvx::IPidMgr *store, kvx::XProject *project, CCombineInfo &info)
{
    kvx::CDataBuffer buffer;
    if (!buffer.LoadData(store, combineInfoParameter, -1))
        return false;
    return combineFinish(buffer, project, info);
}

bool LoadCombineInfo(kvx::XProject *project, CCombineInfo &info)
{
    kvx::CDataBuffer buffer;
    if (!buffer.LoadData(project, combineInfoParameter, -1))
        return false;
    return combineFinish(buffer, project, info);
}

bool SaveCombineInfo(kvx::IPidMgr *store, kvx::XProject *project, const CCombineInfo &info)
{
    kvx::CDataBuffer buffer;
    if (!store || !combineBuild(project, info, buffer))
        return false;
    buffer.SaveData(store, combineInfoParameter, -1);
    return true;
}

bool SaveCombineInfo(kvx::XProject *project, const CCombineInfo &info)
{
    kvx::CDataBuffer buffer;
    if (!combineServices(project) || !combineBuild(project, info, buffer))
        return false;
    buffer.SaveData(project, combineInfoParameter, -1);
    return true;
}

} // namespace ImportData
