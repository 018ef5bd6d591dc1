#pragma once
// Keyword recognition over characters that arrive one at a time. The caller registers
// patterns, each with a result id, and feeds characters; a feed answers the id and the length
// of the first pattern the character completes. CStrComparer lets a pattern that a character
// does not fit start again; COnceStrComparer drops it until the next Reset, so that a pattern
// matches only from the first character fed after a reset.

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

namespace kvx::nmPars {

/// One pattern, owned by the caller, who keeps it alive while it is registered.
struct StrPattern
{
    QString text;
    int position = -1; ///< the index of the last matched character; -1 when none is matched
    int id = 0;        ///< answered on completion
};

class CStrComparer
{
public:
    explicit CStrComparer(bool caseSensitive);
    virtual ~CStrComparer();
    CStrComparer(const CStrComparer &) = delete;
    CStrComparer &operator=(const CStrComparer &) = delete;

    /// Appends a pattern (registration order is the order of the walk).
    void AddPattern(StrPattern *pattern);

    /// Feeds one character: true, with the id and the text length of the pattern it
    /// completes (every pattern then starts again); false with both -1 otherwise.
    bool Feed(QChar c, int &id, int &length);

    /// The patterns a feed walks.
    virtual const QList<StrPattern *> &GetActiveList() const;
    /// A character fitted: the pattern moves on by one.
    virtual void Advance(StrPattern *pattern);
    /// A character did not fit: the pattern starts again.
    virtual void Drop(StrPattern *pattern);
    /// Every pattern starts again from its first character.
    virtual void Reset();

protected:
    const QList<StrPattern *> &Patterns() const { return m_patterns; }

private:
    bool fits(QChar c, const StrPattern &pattern) const;

    QList<StrPattern *> m_patterns;
    bool m_caseSensitive;
};

class COnceStrComparer : public CStrComparer
{
public:
    /// Starts with no candidates: call Reset after registering the patterns.
    explicit COnceStrComparer(bool caseSensitive);
    ~COnceStrComparer() override;

    /// The candidates left since the last reset.
    const QList<StrPattern *> &GetActiveList() const override;
    /// Removes the pattern from the candidates until the next reset.
    void Drop(StrPattern *pattern) override;
    /// The base's reset; then every pattern is a candidate again, in registration order.
    void Reset() override;

private:
    QList<StrPattern *> m_candidates;
};

} // namespace kvx::nmPars
