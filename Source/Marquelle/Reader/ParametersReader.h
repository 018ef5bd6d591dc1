#pragma once
// ZT4::CParametersReader: the "parameters" section of a chart document read back into the
// project: an index and a profile made from their field lists (1071, 1072) with the text look
// of their font records (1081, 1082) on every item, the viewer's two switches (1055, 1056), the
// export targets the "extcmd" elements name (each an empty command text 1126 and its switch),
// and the report definitions (1125) handed to the host's backing to convert. Lines naming no
// field, and for an index a picture field, are skipped; an index or profile left without items
// is removed again. A font record shorter than its 64 bytes is ignored.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <utility>
#include <vector>

struct _xmlNode;

namespace kvx {
class CTextStyle;
}

namespace ZT4 {

class CReadContext;

class CParametersReader
{
public:
    explicit CParametersReader(CReadContext &context);

    /// An index from 1071 with the look of 1081.
    void ReadIndexParameters();
    /// A profile from 1072 with the look of 1082.
    void ReadProfileParameters();
    /// Sets both switches false, then reads every "parameter" and "extcmd" element in
    /// document order.
    void ReadParameters();
    /// Reads one "parameter" or "extcmd" element.
    void ReadParameter(_xmlNode *element);

    /// The bytes of an element whose text is Ascii85 twice; false when it gives none.
    bool ReadBytes(_xmlNode *element, QByteArray &bytes) const;
    /// The text look a 64-byte font record stands for; false for a shorter record.
    static bool LookOfRecord(const QByteArray &record, kvx::CTextStyle &style);

private:
    /// The first "parameter" element whose number is `id` (one of the four of the index and
    /// the profile); null when there is none.
    _xmlNode *parameterNamed(int id);
    void readList(bool profile);

    CReadContext &m_context;
    /// The elements of those four numbers, in document order, once numbered.
    std::vector<std::pair<_xmlNode *, int>> m_parameters;
    bool m_numbered = false;
};

} // namespace ZT4
