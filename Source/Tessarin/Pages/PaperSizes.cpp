#include "Tessarin/Pages/PaperSizes.h"

#include <QSizeF>

#include <array>

namespace kvx {

namespace {
struct PaperCode
{
    short paperId;
    QPageSize::PageSizeId size;
};

/// The paper codes a printer commonly offers. Codes without an entry are treated as unknown.
constexpr std::array<PaperCode, 30> kPaperCodes{{
    {1, QPageSize::Letter},
    {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},
    {5, QPageSize::Legal},
    {6, QPageSize::Statement},
    {7, QPageSize::ExecutiveStandard}, // 7.25 × 10.5, not Qt's 7.5 × 10 "Executive"
    {8, QPageSize::A3},
    {9, QPageSize::A4},
    {11, QPageSize::A5},
    {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},
    {14, QPageSize::Folio},
    {15, QPageSize::Quarto},
    {16, QPageSize::Imperial10x14},
    {18, QPageSize::Note},
    {19, QPageSize::Envelope9},
    {20, QPageSize::Envelope10},
    {21, QPageSize::Envelope11},
    {22, QPageSize::Envelope12},
    {23, QPageSize::Envelope14},
    {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5},
    {29, QPageSize::EnvelopeC3},
    {30, QPageSize::EnvelopeC4},
    {31, QPageSize::EnvelopeC6},
    {33, QPageSize::EnvelopeB4},
    {34, QPageSize::EnvelopeB5},
    {35, QPageSize::EnvelopeB6},
    {37, QPageSize::EnvelopeMonarch},
    {70, QPageSize::A6},
}};

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
} // namespace

std::optional<QPageSize::PageSizeId> CPaperSizes::PageSizeOf(short paperId)
{
    for (const PaperCode &code : kPaperCodes) {
        if (code.paperId == paperId)
            return code.size;
    }
    return std::nullopt;
}

short CPaperSizes::PaperIdOf(QPageSize::PageSizeId size)
{
    for (const PaperCode &code : kPaperCodes) {
        if (code.size == size)
            return code.paperId;
    }
    return CustomPaper;
}

CDSize CPaperSizes::PortraitSize(short paperId)
{
    const std::optional<QPageSize::PageSizeId> size = PageSizeOf(paperId);
    return PortraitSize(QPageSize(size.value_or(QPageSize::Letter)));
}

CDSize CPaperSizes::PortraitSize(const QPageSize &size)
{
    if (!size.isValid())
        return PortraitSize(QPageSize(QPageSize::Letter));
    const QSizeF defined = size.definitionSize();
    double perInch = kPointsPerInch;
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter:
        perInch = kMillimetresPerInch;
        break;
    case QPageSize::Inch:
        perInch = 1.0;
        break;
    default:
        return {size.sizePoints().width() / kPointsPerInch,
                size.sizePoints().height() / kPointsPerInch};
    }
    return {defined.width() / perInch, defined.height() / perInch};
}

} // namespace kvx
