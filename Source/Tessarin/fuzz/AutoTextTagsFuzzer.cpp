// Feeds arbitrary texts to the expansion of auto-text tags in the texts of charts (titles,
// headers and footers, labels read from files). Input: UTF-8 text in which a byte 0xF0 to 0xFF
// stands for a tag's text ("&[" name U+0001 "]", the tag the next byte picks). Every tag is
// given a value of its own ("(n)"). Checks what the texts rely on: a text without U+0001 stays
// as it is; no tag's text is left after the expansion; expanding again changes nothing; and a
// tag between two texts holding no U+0001 gives exactly the two texts around its value.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFExpansion.h"

#include <QtCore/QString>

#include <cstdint>

namespace {

QString autoTextValue(int tag)
{
    return QStringLiteral("(%1)").arg(tag);
}

void autoTextDefaults(kvx::CHFExpansion &expansion)
{
    for (int tag = 0; tag < kvx::autoTextTagCount; ++tag)
        expansion.SetDefaultValue(kvx::EAutoTextTag(tag), autoTextValue(tag));
}

QString autoTextExpanded(QString text)
{
    kvx::CHFExpansion expansion;
    autoTextDefaults(expansion);
    kvx::ExposeAutoText(text, nullptr, expansion);
    return text;
}

QString autoTextTagText(int tag)
{
    QString out;
    kvx::GetTagString(kvx::EAutoTextTag(tag), out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The text, tags put in where the input asks for them.
    QString text;
    int firstTag = -1;
    qsizetype firstTagAt = -1;
    QByteArray run;
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] < 0xF0 || at + 1 >= size) {
            run.append(char(data[at]));
            continue;
        }
        text += QString::fromUtf8(run);
        run.clear();
        const int tag = data[++at] % kvx::autoTextTagCount;
        if (firstTag < 0) {
            firstTag = tag;
            firstTagAt = text.size();
        }
        text += autoTextTagText(tag);
    }
    text += QString::fromUtf8(run);

    const QString expanded = autoTextExpanded(text);
    if (!text.contains(QChar(0x0001)))
        ZT_FUZZ_REQUIRE(expanded == text);
    for (int tag = 0; tag < kvx::autoTextTagCount; ++tag)
        ZT_FUZZ_REQUIRE(!expanded.contains(autoTextTagText(tag)));
    ZT_FUZZ_REQUIRE(autoTextExpanded(expanded) == expanded);

    // The first tag alone between the texts around it, without U+0001.
    if (firstTag >= 0) {
        const QString tagText = autoTextTagText(firstTag);
        QString before = text.left(firstTagAt);
        QString after = text.mid(firstTagAt + tagText.size());
        before.remove(QChar(0x0001));
        after.remove(QChar(0x0001));
        ZT_FUZZ_REQUIRE(autoTextExpanded(before + tagText + after) ==
                        before + autoTextValue(firstTag) + after);
    }
    return 0;
}
