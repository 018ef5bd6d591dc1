#pragma once
// CCFItemFormats: the formats of one conditional format while a dialog edits it: an edit copy
// of its condition (name and formula), and what the format sets as property lists by level
// (-1 the box itself, any other level the id of a field definition), in two layers (the
// second, the label formats, only for a profile's formats). Every property carries its member
// mask: the members the format sets; a property whose mask is empty sets nothing. The formats
// are read from a rule of the model and written back to it through the project's commands,
// inside the caller's open step.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kvx {

class CClampingItem;
class CStdPropList;
class XGroup;
class XProject;
class XProperty;

class CCFItemFormats
{
public:
    using Layer = std::map<long, std::unique_ptr<CStdPropList>>;
    /// The box level.
    static constexpr long kBoxLevel = -1;

    /// Formats named `name` that set nothing: at the box level the box, shadow, layout and
    /// connector kinds, at each of `fields` the text kinds, all with empty masks.
    static std::unique_ptr<CCFItemFormats> NewFormats(const QString &name,
                                                      const std::vector<long> &fields);
    /// The formats `rule` holds at the box level and at each of `fields` (first layer).
    static std::unique_ptr<CCFItemFormats> FromRule(CClampingItem &rule,
                                                    const std::vector<long> &fields);
    /// The same condition edit copy, every list duplicated.
    std::unique_ptr<CCFItemFormats> Copy() const;
    ~CCFItemFormats();

    XGroup &Group() const { return *m_group; }
    /// The list of `level` in `layer` (0 or 1); null when the formats hold none.
    CStdPropList *GetList(long level, int layer = 0) const;
    /// The list of `level` in `layer`, made when missing.
    CStdPropList &EnsureList(long level, int layer = 0);
    const Layer &Levels(int layer = 0) const { return m_layers[layer ? 1 : 0]; }
    /// Whether any property of the first layer sets a member.
    bool HasFormat() const;
    /// Writes the first layer into the look of `rule` through `project`'s commands: for every
    /// property whose kind the rule's list of that level holds, its mask and then its values;
    /// what already equals the rule's is left alone. False when a command failed.
    bool ApplyTo(XProject &project, CClampingItem &rule) const;

    /// Runs `visit` on every property of `list`, in kind order.
    static void ForEach(const CStdPropList &list, const std::function<void(XProperty &)> &visit);

private:
    explicit CCFItemFormats(XPtr<XGroup> group);

    XPtr<XGroup> m_group;
    Layer m_layers[2];
};

} // namespace kvx
