#include "Panovex/Lists/ListDecorModel.h"

#include <stdexcept>

namespace kvx {

namespace {

void listDecorCheck(int index)
{
    if (index < 0)
        throw std::invalid_argument("a decoration index is negative");
}

} // namespace

CListDecorModel::CListDecorModel(bool rowsFirst, bool paintBackground, std::uint32_t background)
    : m_rowsFirst(rowsFirst)
    , m_paintBackground(paintBackground)
    , m_background(background)
{}

CListDecorModel::CListDecorModel(const CListDecorModel &other)
    : m_rowsFirst(other.m_rowsFirst)
    , m_paintBackground(other.m_paintBackground)
    , m_background(other.m_background)
{
    copyArray(other.m_columns, m_columns);
    copyArray(other.m_rows, m_rows);
}

CListDecorModel &CListDecorModel::operator=(const CListDecorModel &other)
{
    if (this == &other)
        return *this;
    m_rowsFirst = other.m_rowsFirst;
    m_paintBackground = other.m_paintBackground;
    m_background = other.m_background;
    copyArray(other.m_columns, m_columns);
    copyArray(other.m_rows, m_rows);
    return *this;
}

CListDecorModel::~CListDecorModel() = default;

void CListDecorModel::copyArray(const CDecorArray &from, CDecorArray &to)
{
    CDecorArray copy;
    copy.reserve(from.size());
    for (const auto &decor : from)
        copy.push_back(decor ? std::make_unique<CListDecorSet>(*decor) : nullptr);
    to = std::move(copy);
}

void CListDecorModel::SetTextDecor(CDecorArray &array, int index,
                                   std::unique_ptr<CListDecorSet> decor)
{
    listDecorCheck(index);
    if (static_cast<std::size_t>(index) >= array.size())
        array.resize(static_cast<std::size_t>(index) + 1);
    array[static_cast<std::size_t>(index)] = std::move(decor);
}

const CListDecorSet *CListDecorModel::GetTextDecor(const CDecorArray &array, int index)
{
    listDecorCheck(index);
    if (static_cast<std::size_t>(index) >= array.size())
        return nullptr;
    return array[static_cast<std::size_t>(index)].get();
}

void CListDecorModel::SetColTextDecor(int column, CListDecorSet decor)
{
    SetTextDecor(m_columns, column, std::make_unique<CListDecorSet>(decor));
}

void CListDecorModel::SetRowTextDecor(int row, CListDecorSet decor)
{
    SetTextDecor(m_rows, row, std::make_unique<CListDecorSet>(decor));
}

void CListDecorModel::DeleteColTextDecor(int column)
{
    SetTextDecor(m_columns, column, nullptr);
}

void CListDecorModel::DeleteRowTextDecor(int row)
{
    SetTextDecor(m_rows, row, nullptr);
}

bool CListDecorModel::ColTextDecorIsSet(int column) const
{
    return GetTextDecor(m_columns, column) != nullptr;
}

bool CListDecorModel::RowTextDecorIsSet(int row) const
{
    return GetTextDecor(m_rows, row) != nullptr;
}

CListDecorSet CListDecorModel::GetColTextDecor(int column) const
{
    const CListDecorSet *decor = GetTextDecor(m_columns, column);
    return decor ? *decor : CListDecorSet();
}

CListDecorSet CListDecorModel::GetRowTextDecor(int row) const
{
    const CListDecorSet *decor = GetTextDecor(m_rows, row);
    return decor ? *decor : CListDecorSet();
}

} // namespace kvx
