#pragma once

// CDesignLinkMemo: what the project's default design gives a new field value as its link,
// remembered by whoever makes many values in a row while the design cannot change (the load
// storage among a person's values). The project's services offer it only while such a maker
// holds it installed (CProjectServices::ExchangeDesignLinkMemo); the maker forgets it before anything else is
// touched, so a value never takes a link the design no longer gives.

#include <QString>

namespace kvx {

class CDesignLinkMemo final
{
public:
    /// Whether a link (or its absence) is remembered.
    bool Known() const { return m_known; }
    /// Whether the design gives a link (only when Known).
    bool Gives() const { return m_gives; }
    /// The link the design gives (only when Known and Gives).
    const QString &Link() const { return m_link; }

    void Remember(bool gives, const QString &link)
    {
        m_known = true;
        m_gives = gives;
        m_link = gives ? link : QString();
    }
    void Forget()
    {
        m_known = false;
        m_gives = false;
        m_link.clear();
    }

private:
    bool m_known = false;
    bool m_gives = false;
    QString m_link;
};

} // namespace kvx
