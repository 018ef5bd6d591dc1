#pragma once

// CXCodePg: a Windows code page that can hold every character of a text, for the editors
// that must store a text in one 8-bit code page. The ANSI code page in force is taken when it
// covers the text, else the first covering code page of the code-page table. A text that no
// one code page covers, and an empty text, give 0. No per-thread set-up is needed here: the
// set-up flag is kept (and copied) for the callers that pass it.

#include <string>

namespace kvx {

class CXCodePg
{
public:
    explicit CXCodePg(bool initialiseCOM);
    CXCodePg(const CXCodePg &) = default;
    CXCodePg &operator=(const CXCodePg &) = default;
    virtual ~CXCodePg();

    unsigned getCodePage(const std::u16string &text) const;
    bool InitialiseRequested() const { return m_initialiseCOM; }

private:
    bool m_initialiseCOM;
};

/// Makes a CXCodePg with the flag and answers its code page of `text` (null: empty).
unsigned g_fnGetCodePage(const char16_t *text, bool initialiseCOM);

} // namespace kvx
