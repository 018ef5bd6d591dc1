#pragma once
// nsFind::EditFieldCorrector: one replacement inside a field's text: the field, where the
// replaced match started and how much shorter the text became there (found length minus
// replacement length). A later match of the same field moves back by that much.

namespace kvx {
class XChField;
}

namespace nsFind {

class EditFieldCorrector
{
public:
    EditFieldCorrector(kvx::XChField *field, int start, int delta)
        : m_field(field)
        , m_start(start)
        , m_delta(delta)
    {}

    kvx::XChField *Field() const { return m_field; }
    int Start() const { return m_start; }
    int Delta() const { return m_delta; }

    /// Moves `start`, a match of `field`, back when it lies after the replacement.
    void Apply(const kvx::XChField *field, int &start) const
    {
        if (field && field == m_field && m_start < start)
            start -= m_delta;
    }

private:
    kvx::XChField *m_field;
    int m_start;
    int m_delta;
};

} // namespace nsFind
