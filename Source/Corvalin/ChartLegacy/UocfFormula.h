#pragma once

// CUocfFormula: the bytes of a formula record of the older chart files (the formula text from
// byte 5 on, see ChartLegacy/LegacyFormula.h), turned into a formula style of a project. Other
// readers of older chart content (the XML chart format) hold their formulas this way too.
// Nothing writes such bytes from a style: a holder made from a style is empty.

#include <QtCore/QByteArray>

namespace kvx {
class CFormulaStyle;
class XProject;
} // namespace kvx

namespace ZTX {

class CUocfFormula
{
public:
    /// The `length` bytes at `data` (none for a length of 0 or less).
    CUocfFormula(long length = 0, const void *data = nullptr);

    /// Sets `style` from the bytes: the function, range and field of the formula text, the
    /// field found among `project`'s field definitions by the number the text names. A text
    /// naming a missing field gives the empty formula; the style then carries the function
    /// member alone.
    void GetFormula(kvx::XProject *project, kvx::CFormulaStyle &style) const;
    /// Empties the holder (the bytes are not written from a style).
    void PutFormula(kvx::XProject *project, const kvx::CFormulaStyle &style);

    const char *Ptr() const { return m_bytes.isEmpty() ? nullptr : m_bytes.constData(); }
    long Len() const { return long(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace ZTX
