#include "Marquelle/Writer/SpaceRecord.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopSpaceInfo::ChCopSpaceInfo(const kvx::CSpacingStyle &spacing, double minWidth,
                               double minHeight, double maxWidth)
    : m_values{minWidth,           minHeight,          spacing.m_top,
               spacing.m_bottom,   spacing.m_horizontal, spacing.m_vertical,
               spacing.m_groupDistance, maxWidth}
{}

bool ChCopSpaceInfo::IsEqual(const ChCop &other) const
{
    const auto *space = dynamic_cast<const ChCopSpaceInfo *>(&other);
    if (!space)
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (!kvx::NearlyEqual(space->m_values[i], m_values[i]))
            return false;
    }
    return true;
}

bool ChCopSpaceInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    static const char *const names[8] = {"boxMinWidth",   "boxMinHeight", "topSpacing",
                                          "bottomSpacing", "horizSpacing", "vertSpacing",
                                          "grpDistance",   "boxMaxWidth"};
    xmlNodePtr item = BeginItem(writer, list, indent, "spaceInfo");
    if (!item)
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (!writer.SetAttribute(item, names[i],
                                 ZTML::CValueForms::FormatReal(float(m_values[i]))))
            return false;
    }
    return true;
}

} // namespace ZT4_WRITE
