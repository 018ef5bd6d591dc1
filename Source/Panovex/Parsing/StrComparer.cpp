#include "Panovex/Parsing/StrComparer.h"

namespace kvx::nmPars {

CStrComparer::CStrComparer(bool caseSensitive)
    : m_caseSensitive(caseSensitive)
{}

CStrComparer::~CStrComparer() = default;

void CStrComparer::AddPattern(StrPattern *pattern)
{
    if (pattern)
        m_patterns.append(pattern);
}

bool CStrComparer::fits(QChar c, const StrPattern &pattern) const
{
    const qsizetype next = qsizetype(pattern.position) + 1;
    if (next < 0 || next >= pattern.text.size())
        return false;
    const QChar expected = pattern.text.at(next);
    if (m_caseSensitive)
        return c == expected;
    return c.toLower() == expected.toLower();
}

bool CStrComparer::Feed(QChar c, int &id, int &length)
{
    id = -1;
    length = -1;
    // The walk goes over a copy: a drop may remove the current pattern from the active list.
    const QList<StrPattern *> walk = GetActiveList();
    if (walk.isEmpty())
        return false;
    for (StrPattern *pattern : walk) {
        if (!fits(c, *pattern)) {
            Drop(pattern);
            continue;
        }
        Advance(pattern);
        if (qsizetype(pattern->position) + 1 >= pattern->text.size()) {
            id = pattern->id;
            length = int(pattern->text.size());
            Reset();
            return true;
        }
    }
    return false;
}

const QList<StrPattern *> &CStrComparer::GetActiveList() const
{
    return m_patterns;
}

void CStrComparer::Advance(StrPattern *pattern)
{
    ++pattern->position;
}

void CStrComparer::Drop(StrPattern *pattern)
{
    pattern->position = -1;
}

void CStrComparer::Reset()
{
    for (StrPattern *pattern : m_patterns)
        pattern->position = -1;
}

COnceStrComparer::COnceStrComparer(bool caseSensitive)
    : CStrComparer(caseSensitive)
{}

COnceStrComparer::~COnceStrComparer() = default;

const QList<StrPattern *> &COnceStrComparer::GetActiveList() const
{
    return m_candidates;
}

void COnceStrComparer::Drop(StrPattern *pattern)
{
    m_candidates.removeOne(pattern);
}

void COnceStrComparer::Reset()
{
    CStrComparer::Reset();
    m_candidates = Patterns();
}

} // namespace kvx::nmPars
