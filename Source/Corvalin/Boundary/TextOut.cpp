#include "Corvalin/Boundary/TextOut.h"

#include <unicode/ubidi.h>

#include <memory>
#include <vector>

namespace nsAW {

namespace {

char16_t mirroredBracket(char16_t c)
{
    switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return c;
    }
}

struct BidiCloser
{
    void operator()(UBiDi *bidi) const { ubidi_close(bidi); }
};

} // namespace

bool GetTextOut(char16_t *text, std::uint32_t *attributes)
{
    if (!text || !*text)
        return false;
    int32_t length = 0;
    while (text[length])
        ++length;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(length, 0, &status));
    if (U_FAILURE(status))
        return false;
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(text), length, UBIDI_LTR,
                  nullptr, &status);
    if (U_FAILURE(status) || ubidi_getDirection(bidi.get()) == UBIDI_LTR)
        return false;
    std::vector<int32_t> logicalOf(std::size_t(length), 0);
    ubidi_getVisualMap(bidi.get(), logicalOf.data(), &status);
    const UBiDiLevel *levels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status) || !levels)
        return false;
    std::vector<char16_t> visual(static_cast<std::size_t>(length));
    std::vector<std::uint32_t> visualAttributes(attributes ? std::size_t(length) : 0);
    for (int32_t v = 0; v < length; ++v) {
        const int32_t logical = logicalOf[std::size_t(v)];
        const char16_t c = text[logical];
        visual[std::size_t(v)] = (levels[logical] & 1) ? mirroredBracket(c) : c;
        if (attributes)
            visualAttributes[std::size_t(v)] = attributes[logical];
    }
    for (int32_t v = 0; v < length; ++v) {
        text[v] = visual[std::size_t(v)];
        if (attributes)
            attributes[v] = visualAttributes[std::size_t(v)];
    }
    text[length] = 0;
    return true;
}

} // namespace nsAW
