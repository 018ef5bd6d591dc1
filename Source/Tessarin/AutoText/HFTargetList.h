#pragma once

// CHFTargetList: one object of each auto-text tag, in the order texts are expanded. The list
// is only read once made, so one list serves every chart and thread; what an expansion
// carries travels in a CHFExpansion.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

#include <array>
#include <memory>
#include <vector>

namespace kvx {

class CHFExpansion;
class CHFTarget;
class XChSubChart;

class CHFTargetList
{
public:
    CHFTargetList();
    virtual ~CHFTargetList();
    CHFTargetList(const CHFTargetList &) = delete;
    CHFTargetList &operator=(const CHFTargetList &) = delete;

    /// The list the module's functions use.
    static const CHFTargetList &Module();

    /// Replaces every tag of a plain text, tag by tag in list order; answers true.
    bool Do(QString &text, XChSubChart *subChart, CHFExpansion &expansion) const;
    /// The tag text; `out` unchanged for a value that is no tag.
    void GetTagString(EAutoTextTag tag, QString &out) const;
    /// The value of one tag (the expansion's default where it has one); notes in the
    /// expansion that a page tag was asked for. Nothing for a value that is no tag.
    void GetTagValue(EAutoTextTag tag, QString &out, unsigned short format,
                     XChSubChart *subChart, CHFExpansion &expansion) const;
    /// The tag object; null for a value that is no tag.
    const CHFTarget *GetTag(EAutoTextTag tag) const;

private:
    std::vector<std::unique_ptr<CHFTarget>> m_order;
    std::array<const CHFTarget *, autoTextTagCount> m_byTag{};
};

} // namespace kvx
