#pragma once

// CPerBoxFieldsMemo: whether any of the project's field definitions keeps its values per box,
// remembered by a maker of many boxes while no field definition can change (the load storage
// between the records of field definitions). Every box that joins its chart asks it; the
// project's services offer it only while such a maker holds it installed
// (CProjectServices::ExchangePerBoxFieldsMemo), and the maker forgets it at any record of a
// field definition, so a box never goes by an answer the definitions no longer give.

namespace kvx {

class CPerBoxFieldsMemo final
{
public:
    /// Whether the answer is remembered.
    bool Known() const { return m_known; }
    /// Whether a field keeps its values per box (only when Known).
    bool Any() const { return m_any; }

    void Remember(bool any)
    {
        m_known = true;
        m_any = any;
    }
    void Forget()
    {
        m_known = false;
        m_any = false;
    }

private:
    bool m_known = false;
    bool m_any = false;
};

} // namespace kvx
