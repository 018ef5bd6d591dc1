#pragma once
// ZT4_WRITE::ChCopArrowInfo: one arrow head as the writer collects it: its height, length and
// offset from the line's end, in inches (the head's kind is not carried). Written as
// "arrowInfo" with the three numbers as attributes.

#include "Marquelle/Writer/StyleRecord.h"

namespace kvx {
struct CArrowSpec;
}

namespace ZT4_WRITE {

class ChCopArrowInfo final : public ChCop
{
public:
    explicit ChCopArrowInfo(const kvx::CArrowSpec &arrow);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("ArrowInfo_"); }
    std::size_t ExactHash() const override { return 0; }
    int NearlyComparedCount() const override { return 3; }
    double NearlyCompared(int index) const override;

private:
    double m_height = 0.0;
    double m_length = 0.0;
    double m_offset = 0.0;
};

} // namespace ZT4_WRITE
