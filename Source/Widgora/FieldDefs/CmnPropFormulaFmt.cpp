#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

namespace kvx {
namespace {

const CCmnPropFormulaFmt *formulaFmtOf(const XProperty &other)
{
    return dynamic_cast<const CCmnPropFormulaFmt *>(&other);
}

} // namespace

CCmnPropFormulaFmt::CCmnPropFormulaFmt()
    : m_lineFdIds(kLineCount, -1)
{}

CCmnPropFormulaFmt::CCmnPropFormulaFmt(const CCmnPropFormulaFmt &other)
    : XObj(other)
    , CStyle(other)
    , Base(other)
    , m_lineFdIds(other.m_lineFdIds)
    , m_nCondFdId1(other.m_nCondFdId1)
    , m_nCondFdId2(other.m_nCondFdId2)
{}

CCmnPropFormulaFmt &CCmnPropFormulaFmt::operator=(const CCmnPropFormulaFmt &other)
{
    if (this != &other) {
        Base::operator=(other);
        copyEditValues(other);
    }
    return *this;
}

void CCmnPropFormulaFmt::setLineFdId(long line, long id)
{
    if (line >= 0 && std::size_t(line) < m_lineFdIds.size())
        m_lineFdIds[std::size_t(line)] = id;
}

long CCmnPropFormulaFmt::getLineFdId(long line) const
{
    if (line < 0 || std::size_t(line) >= m_lineFdIds.size())
        return -1;
    return m_lineFdIds[std::size_t(line)];
}

void CCmnPropFormulaFmt::copyEditValues(const CCmnPropFormulaFmt &other)
{
    m_lineFdIds = other.m_lineFdIds;
    m_nCondFdId1 = other.m_nCondFdId1;
    m_nCondFdId2 = other.m_nCondFdId2;
}

bool CCmnPropFormulaFmt::sameEditValues(const CCmnPropFormulaFmt &other) const
{
    return isEqualList(other.m_lineFdIds) && m_nCondFdId1 == other.m_nCondFdId1 &&
           m_nCondFdId2 == other.m_nCondFdId2;
}

bool CCmnPropFormulaFmt::Duplicate(XProperty **out) const
{
    if (!out)
        return false;
    auto *copy = new CCmnPropFormulaFmt;
    copy->AddRef();
    copy->CopyFrom(*this);
    *out = copy;
    return true;
}

bool CCmnPropFormulaFmt::CopyFrom(const XProperty &other)
{
    const CCmnPropFormulaFmt *formula = formulaFmtOf(other);
    if (!formula)
        return false;
    if (formula == this)
        return true;
    Base::CopyFrom(other);
    if (formula->GetMembers() & mEditValues) {
        m_members |= mEditValues;
        copyEditValues(*formula);
    }
    return true;
}

bool CCmnPropFormulaFmt::CompleteFrom(const XProperty &other, std::int32_t members)
{
    const CCmnPropFormulaFmt *formula = formulaFmtOf(other);
    if (!formula)
        return false;
    if (members == 0 || (members & ~mEditValues) != 0) {
        const bool had = (m_members & mEditValues) != 0;
        Base::CompleteFrom(other, members);
        if (had)
            m_members |= mEditValues;
    }
    if (members == 0 || (members & mEditValues) != 0) {
        m_members |= mEditValues;
        if (formula != this)
            copyEditValues(*formula);
    }
    return true;
}

bool CCmnPropFormulaFmt::Intersect(const XProperty &other)
{
    const CCmnPropFormulaFmt *formula = formulaFmtOf(other);
    if (!formula)
        return false;
    Base::Intersect(other);
    if (!sameEditValues(*formula))
        m_members &= ~mEditValues;
    return true;
}

bool CCmnPropFormulaFmt::IsEqual(const XProperty &other) const
{
    const CCmnPropFormulaFmt *formula = formulaFmtOf(other);
    if (!formula || !Base::IsEqual(other))
        return false;
    return !(m_members & mEditValues) || sameEditValues(*formula);
}

} // namespace kvx
