#include "Corvalin/Designs/DesignKinds.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKindTable_p.h"

namespace kvx {

namespace design_kind_table {

void InitPlainly(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
}

void SetNothing(CDesignItem &, XProperty &)
{}

void WriteNothing(CDesignItem &, XAction &, std::int32_t)
{}

int ReadNothing(CDesignItem &, int, const void *, int)
{
    return 0;
}

namespace {

KindTable buildDesignKindTable()
{
    KindTable table;
    AddFormatKinds(table);
    AddPlainKinds(table);
    AddUnrecordedKinds(table);
    AddPictureKind(table);
    AddProjectKind(table);
    AddFieldValueKind(table);
    AddProfileKinds(table);
    AddLayoutKinds(table);
    return table;
}

const KindTable &designKindTable()
{
    // Built on first use, while the engine loads; read-only afterwards, and never destroyed:
    // projects still held when the process ends are taken apart by other static destructors,
    // in an order the table has no part in, and their design items look their kinds up here.
    static const KindTable *const table = new KindTable(buildDesignKindTable());
    return *table;
}

} // namespace
} // namespace design_kind_table

const TDesignKindHandlers *CDesignKinds::Find(EXProperty kind)
{
    const auto &table = design_kind_table::designKindTable();
    const auto found = table.find(kind);
    return found == table.end() ? nullptr : &found->second;
}

int CDesignKinds::Count()
{
    return static_cast<int>(design_kind_table::designKindTable().size());
}

} // namespace kvx
