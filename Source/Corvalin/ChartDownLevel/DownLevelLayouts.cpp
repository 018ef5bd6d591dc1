#include "Corvalin/ChartDownLevel/DownLevelLayouts.h"

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XLayout5.h"

#include <map>

namespace ZTX {

namespace {

/// The version the conversions are made for: the 4.1 layout is older than version 6.
constexpr int downLevelLayoutsVersion = 0x0401;
constexpr int downLevelLayoutsItemsRow = 1;
constexpr int downLevelLayoutsFieldItem = 0;
constexpr int downLevelLayoutsAbove = -2;
constexpr int downLevelLayoutsBelow = -1;
constexpr std::int32_t downLevelLayoutsItemMember = kvx::CLSItemStyle::mOptionB;
constexpr std::uint32_t downLevelLayoutsItemFlag = kvx::lioOptionB;

/// Whether an item of `cell` shows `field`; `flag` then holds its item flag.
bool downLevelLayoutsFindIn(kvxls::ILSCell &cell, kvx::XObj *field, bool &flag)
{
    for (int r = 0; r < cell.GetRowCount(); ++r) {
        kvx::XPtr<kvxls::ILSRow> any;
        if (!cell.GetRow(r, &any) || !any || any->GetRowKind() != downLevelLayoutsItemsRow)
            continue;
        auto *row = dynamic_cast<kvxls::ILSItemsRow *>(any.Get());
        if (!row)
            continue;
        for (int i = 0; i < row->GetItemCount(); ++i) {
            kvx::XPtr<kvxls::ILSItem> item;
            if (!row->GetItem(i, &item) || !item ||
                item->GetItemKind() != downLevelLayoutsFieldItem)
                continue;
            auto *shown = dynamic_cast<kvxls::ILSField *>(item.Get());
            kvx::XPtr<kvx::XChFieldDef> def;
            if (!shown || (shown->GetFieldDef(&def), !def) ||
                static_cast<kvx::XObj *>(def.Get()) != field)
                continue;
            kvx::CLSItemStyle style(kvx::CLSItemStyle::AllMembers);
            flag = item->GetItemStyle(style) && (style.m_members & downLevelLayoutsItemMember) &&
                   (style.m_options & downLevelLayoutsItemFlag);
            return true;
        }
    }
    return false;
}

} // namespace

/// The writer side of the conversions: an action that writes a file older than version 6
/// and keeps the layouts converted for it, as box_layout_versions asks of a writer.
class CDownLevelLayouts::CConversions final : public kvx::XAction
{
public:
    void OnReference(kvx::XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(kvx::XOnDmnd *) override {}
    void OnChild(kvx::XObj *) override {}
    const int *GetVersion() override { return &m_version; }
    kvx::XConvertedLayouts *GetConvertedLayouts() override { return &m_converted; }

    /// The version-5 layouts made, held for the save, by the version-6 layout.
    std::map<kvx::XObj *, kvx::XPtr<kvx::CDataUnknown>> made;

private:
    int m_version = downLevelLayoutsVersion;
    kvx::XConvertedLayouts m_converted;
};

CDownLevelLayouts::CDownLevelLayouts(kvx::CProject &project)
    : m_project(project)
    , m_conversions(std::make_unique<CConversions>())
{}

CDownLevelLayouts::~CDownLevelLayouts() = default;

kvxls::ILSBoxLayout *CDownLevelLayouts::Version5Of(kvx::CPosition &box)
{
    // The save changes no box's layout: the first answer holds for the whole save.
    const auto known = m_shownBy.find(&box);
    if (known != m_shownBy.end())
        return known->second;
    kvxls::ILSBoxLayout *layout = lookUp(box);
    m_shownBy.emplace(&box, layout);
    return layout;
}

kvxls::ILSBoxLayout *CDownLevelLayouts::lookUp(kvx::CPosition &box)
{
    kvx::XPtr<kvx::CL6PosStyleProp> style(new kvx::CL6PosStyleProp());
    style->SetMembers(kvx::CL6PosStyle::mBoxLayout);
    if (!box.GetProp(style.Get(), false) || !(style->GetMembers() & kvx::CL6PosStyle::mBoxLayout) ||
        !style->m_boxLayout)
        return nullptr;
    kvxl6::ILSBoxLayout *shown = style->m_boxLayout.Get();
    kvx::XObj *key = static_cast<kvx::XObj *>(shown);
    auto known = m_conversions->made.find(key);
    if (known == m_conversions->made.end()) {
        kvx::XPtr<kvx::CDataUnknown> made =
            kvx::box_layout_versions::Version5LayoutFor(m_project, *m_conversions, shown);
        known = m_conversions->made.emplace(key, made).first;
    }
    kvx::CDataUnknown *layout = known->second.Get();
    return layout ? dynamic_cast<kvxls::ILSBoxLayout *>(
                        static_cast<kvx::XObj *>(static_cast<kvx::XObject *>(layout)))
                  : nullptr;
}

bool CDownLevelLayouts::ItemFlagOf(kvxls::ILSBoxLayout &layout, kvx::XChFieldDef &field)
{
    kvx::XObj *wanted = static_cast<kvx::XObj *>(&field);
    kvx::CLSBoxLayoutStyle grid(kvx::CLSBoxLayoutStyle::AllMembers);
    const bool hasGrid = layout.GetStyle(grid);
    const int rows = hasGrid ? grid.m_rows : 0;
    const int columns = hasGrid ? grid.m_columns : 0;
    auto search = [&](int row, int column, bool &flag) {
        kvx::XPtr<kvxls::ILSCell> cell;
        return layout.GetCell(row, column, &cell) && cell &&
               downLevelLayoutsFindIn(*cell, wanted, flag);
    };
    bool flag = false;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (search(row, column, flag))
                return flag;
    for (int row : {downLevelLayoutsAbove, downLevelLayoutsBelow})
        for (int column : {0, 1})
            if (search(row, column, flag))
                return flag;
    return false;
}

} // namespace ZTX
