#include "Corvalin/ChartFile/FileInformation.h"

#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordStream.h"

#include <algorithm>

namespace ZTX {

namespace {

void fileInfoPut32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(value >> (8 * i) & 0xFF));
}

void fileInfoPut16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

/// `text` cut to `length` code units, a high surrogate left alone at the cut dropped too.
QStringView fileInfoCut(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype keep = length;
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.first(keep);
}

constexpr qsizetype fileInfoMaxCountedUnits = 0xFFFE;

} // namespace

void AppendCountedText(QByteArray &out, QStringView text)
{
    const QStringView kept = fileInfoCut(text, fileInfoMaxCountedUnits);
    fileInfoPut16(out, std::uint16_t(kept.size() + 1));
    for (QChar unit : kept)
        fileInfoPut16(out, unit.unicode());
}

qsizetype FittingTextLength(const QString *const *texts, int count, qsizetype budget)
{
    const auto unitsAt = [&](qsizetype length) {
        qsizetype bytes = 0;
        for (int i = 0; i < count; ++i)
            bytes += 2 * std::min(texts[i]->size(), length);
        return bytes;
    };
    qsizetype longest = 0;
    for (int i = 0; i < count; ++i)
        longest = std::max(longest, texts[i]->size());
    if (unitsAt(longest) <= budget)
        return longest;
    qsizetype low = 0; // fits
    qsizetype high = longest; // does not
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        if (unitsAt(middle) <= budget)
            low = middle;
        else
            high = middle;
    }
    return low;
}

QByteArray CFileInformation::Tail() const
{
    const QString *informational[] = {&texts[0], &texts[1], &texts[2], &texts[3],
                                      &texts[4], &authorName, &authorMail};
    const QStringView product = fileInfoCut(productName, 64);
    // Everything but the informational texts' units: the author head, eight count words,
    // the last author value, the product name and the password text's length.
    const qsizetype fixedTail = 24 + 2 * 8 + 4 + 2 * product.size() + 4;
    const qsizetype budget = qsizetype(maxRecordLength) - fixedSize - fixedTail;
    const qsizetype length = FittingTextLength(informational, 7, budget);

    QByteArray tail;
    tail.append(authorHead.left(24));
    tail.append(QByteArray(24 - std::min<qsizetype>(24, authorHead.size()), 0));
    for (int i = 0; i < 5; ++i)
        AppendCountedText(tail, fileInfoCut(texts[i], length));
    AppendCountedText(tail, fileInfoCut(authorName, length));
    AppendCountedText(tail, fileInfoCut(authorMail, length));
    fileInfoPut32(tail, authorLast);
    AppendCountedText(tail, product);
    fileInfoPut32(tail, 0); // no password text
    return tail;
}

bool CFileInformation::Write(CRecordStream &stream) const
{
    CFixedRecord record = CFixedRecord::Plain(tag, fixedSize);
    record.Set32(0, flags);
    record.Set32(4, std::uint32_t(fileCode));
    record.Set32(8, std::uint32_t(version));
    record.Set32(12, std::uint32_t(authorKey1));
    record.Set32(16, std::uint32_t(authorKey2));
    record.Set32(20, std::uint32_t(count));
    const QByteArray tail = Tail();
    return record.WriteWithTail(stream, tail.constData(), std::uint32_t(tail.size()));
}

} // namespace ZTX
