// Feeds arbitrary comment data to the decoding of the link comments a chart leaves in its
// metafiles. Checks what the hyperlinks of a printed or pasted chart rely on: a link comes only
// from more than 8 bytes that start with the mark and a type of 0 or 1; a comment whose body
// cannot be read whole gives that type with an empty area and text; a decoded link, encoded
// again, decodes as the same link (its area bit for bit) and encodes the same bytes; and a
// link loaded from a comment it cannot read whole keeps its text.

#include "Common/Emf/EmfLinkComment.h"
#include "Common/FuzzSupport/FuzzCheck.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>

namespace {

bool linkCommentSame(const zt::emf::EmfLink &a, const zt::emf::EmfLink &b)
{
    const double first[] = {a.left, a.top, a.right, a.bottom};
    const double second[] = {b.left, b.top, b.right, b.bottom};
    return a.type == b.type && a.text == b.text && std::memcmp(first, second, sizeof first) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<zt::emf::EmfLink> link = zt::emf::EmfLinkComment::decode(bytes);
    // The load of a link object: a link it cannot read whole keeps its text or more; one it
    // reads whole is the decoded link.
    const zt::emf::EmfLink before{zt::emf::EmfLink::Inner, 1, 2, 3, 4, QStringLiteral("kept")};
    zt::emf::EmfLink loaded = before;
    const bool whole = zt::emf::EmfLinkComment::read(bytes, loaded);
    if (!whole)
        ZT_FUZZ_REQUIRE(loaded.text == before.text);
    else if (link)
        ZT_FUZZ_REQUIRE(linkCommentSame(loaded, *link));
    if (!link)
        return 0;
    std::uint32_t mark = 0;
    std::int32_t type = -1;
    ZT_FUZZ_REQUIRE(size > 8);
    std::memcpy(&mark, data, sizeof mark);
    std::memcpy(&type, data + 4, sizeof type);
    ZT_FUZZ_REQUIRE(mark == zt::emf::EmfLinkComment::kMark && type == link->type);
    ZT_FUZZ_REQUIRE(type == zt::emf::EmfLink::Outer || type == zt::emf::EmfLink::Inner);
    // Four doubles and at least one byte of the text's length, or nothing of the body.
    if (size < 8 + 4 * sizeof(double) + 1) {
        zt::emf::EmfLink empty;
        empty.type = type;
        ZT_FUZZ_REQUIRE(linkCommentSame(*link, empty));
    }
    const QByteArray encoded = zt::emf::EmfLinkComment::encode(*link);
    const std::optional<zt::emf::EmfLink> again = zt::emf::EmfLinkComment::decode(encoded);
    ZT_FUZZ_REQUIRE(again && linkCommentSame(*again, *link));
    ZT_FUZZ_REQUIRE(zt::emf::EmfLinkComment::encode(*again) == encoded);
    return 0;
}
