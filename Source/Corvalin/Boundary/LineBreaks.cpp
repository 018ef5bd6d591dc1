#include "Corvalin/Boundary/LineBreaks.h"

namespace {

template <class Char>
void removeLineBreakRuns(Char *text)
{
    if (!text)
        return;
    Char *out = text;
    bool inBreak = false;
    for (const Char *in = text; *in; ++in) {
        if (*in == Char('\r') || *in == Char('\n')) {
            inBreak = true;
            continue;
        }
        if (inBreak && out != text)
            *out++ = Char(' ');
        inBreak = false;
        *out++ = *in;
    }
    if (inBreak && out != text)
        *out++ = Char(' ');
    *out = Char(0);
}

} // namespace

void RemoveCRLF(char16_t *text)
{
    removeLineBreakRuns(text);
}

void RemoveCRLF(char *text)
{
    removeLineBreakRuns(text);
}

void RemoveNL(char16_t *text)
{
    if (!text)
        return;
    char16_t *out = text;
    for (const char16_t *in = text; *in; ++in)
        if (*in != u'\n')
            *out++ = *in;
    *out = 0;
}
