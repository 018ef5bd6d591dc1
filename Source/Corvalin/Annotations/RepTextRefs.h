#pragma once

// CRepTextRefs: the text style of a report part kept as two references to shared format
// objects of the project: the font (face and character set) and the text format (the other
// members). The parts of a report definition (items, summaries) each hold one.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class XAction;
class XObj;
class XRecache;
class XProperty;

class CRepTextRefs
{
public:
    /// The members of a text style that the font object carries; the rest are the format's.
    static constexpr std::int32_t fontMembers = 0x41;
    static constexpr std::int32_t formatMembers = 0x3be;

    CRepTextRefs(int fontTag, int formatTag)
        : m_fontTag(fontTag)
        , m_formatTag(formatTag)
    {}

    /// Points both references, without an undo item, to the shared formats of a "Verdana"
    /// text of that height and weight.
    void SetDefault(CDataUnknown &owner, std::int32_t height, std::int32_t weight);
    /// Fills a text-style property from both formats; its defined members are limited to the
    /// requested ones.
    bool Fill(XProperty *property) const;
    /// Applies a text-style property through the owner's records (one per reference).
    void Apply(CDataUnknown &owner, XProperty *property);
    /// Stores a reference record (an object id); answers whether the reference changed. A
    /// different reference is recorded for undo; an id of no such object gives none.
    bool Take(CDataUnknown &owner, int tag, const void *data);
    void Announce(XAction &action) const;
    /// Replaces both references by the mapper's answers (no undo item).
    void Remap(XRecache &mapper);
    void Write(XAction &action) const;
    /// The record of one reference (the font's or the text format's tag), as Write gives it.
    void WriteOne(int tag, XAction &action) const;
    /// The object the reference of `tag` names, as Announce gives it; null for none.
    XObj *Named(int tag) const;
    /// Replaces the reference of `tag` by the mapper's answer (no undo item).
    void RemapOne(int tag, XRecache &mapper);
    bool Handles(int tag) const { return tag == m_fontTag || tag == m_formatTag; }

    CDataUnknown *Font() const { return m_font.Get(); }
    CDataUnknown *Format() const { return m_format.Get(); }

private:
    int m_fontTag;
    int m_formatTag;
    XPtr<CDataUnknown> m_font;
    XPtr<CDataUnknown> m_format;
};

} // namespace kvx
