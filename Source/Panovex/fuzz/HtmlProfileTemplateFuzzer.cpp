// Feeds arbitrary bytes as an HTML profile's template: read as text (by its mark, its declared
// charset or the system's encoding) and cut into bits by a fixed set of field names. Checks
// what the profile's page relies on: the read text carries no byte-order mark; the bits give
// the template back exactly (each field bit standing for its reference); no more field bits
// than references are counted; and a value of markup written for every field comes out of
// every value and link bit escaped, never as markup.

#include "Common/FuzzSupport/FuzzFiles.h"
#include "Panovex/Profile/HtmlFieldValue.h"
#include "Panovex/Profile/HtmlProfileBits.h"
#include "Panovex/Profile/HtmlProfileText.h"

#include <cstdint>
#include <map>

namespace {

const QString kMarkup = QStringLiteral("<i a=\"1\">&amp;</i>");

class CMarkupValues final : public kvx::IHtmlBitSource
{
public:
    const kvx::CHtmlFieldValue *FindFieldValue(int) override { return &m_value; }
    QString BlankImageAddress() const override { return QStringLiteral("file:///blank.gif"); }
    void AllowPictureFile(const QString &) override {}

private:
    kvx::CHtmlFieldValue m_value = kvx::CHtmlFieldValue::Of(kMarkup, kMarkup);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = kvx::DecodeHtmlTemplate(bytes);
    ZT_FUZZ_REQUIRE(!text.startsWith(QChar(0xFEFF)));

    const kvx::HtmlNames names{{QStringLiteral("Name"), 1}, {QStringLiteral("name"), 2},
                               {QStringLiteral("Photo"), 3}, {QStringLiteral("Web site"), 4}};
    std::map<int, QString> nameOf;
    for (const auto &[name, id] : names)
        nameOf[id] = name;
    kvx::HtmlBits bits;
    int references = 0;
    kvx::ParseHtmlTemplate(text, names, bits, references);

    QString rebuilt;
    int fields = 0;
    int escapable = 0;
    QString piece;
    for (const auto &bit : bits) {
        if (bit->GetKind() == kvx::IHtmlBit::bkText) {
            bit->GetText(nullptr, piece);
            rebuilt += piece;
            continue;
        }
        ++fields;
        ZT_FUZZ_REQUIRE(nameOf.count(bit->FieldId()) == 1);
        rebuilt += QStringLiteral("[@") + nameOf[bit->FieldId()] + QStringLiteral("@]");
        if (bit->GetKind() == kvx::IHtmlBit::bkValue || bit->GetKind() == kvx::IHtmlBit::bkLink)
            ++escapable;
    }
    ZT_FUZZ_REQUIRE(rebuilt == text);
    ZT_FUZZ_REQUIRE(fields <= references);

    // Markup in every value: each value and link bit writes it escaped, and only so.
    CMarkupValues values;
    int escaped = 0;
    for (const auto &bit : bits) {
        if (bit->GetKind() != kvx::IHtmlBit::bkValue && bit->GetKind() != kvx::IHtmlBit::bkLink)
            continue;
        bit->GetText(&values, piece);
        ZT_FUZZ_REQUIRE(piece == kMarkup.toHtmlEscaped());
        ++escaped;
    }
    ZT_FUZZ_REQUIRE(escaped == escapable);
    return 0;
}
