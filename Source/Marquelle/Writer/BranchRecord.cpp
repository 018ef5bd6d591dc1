#include "Marquelle/Writer/BranchRecord.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

/// The flag bit of a box held in place: its own displacement is written as none.
constexpr std::uint32_t branchRecordHeldInPlace = 0x100000u;

/// The line look and shadow of the box's connector `id`; false when the box has none.
bool branchRecordConnector(kvx::CPosition &box, int id, kvx::CLineStyle &line,
                           kvx::CShadowStyle &shadow)
{
    kvx::XPtr<kvx::XObj> connector;
    kvx::CDataUnknown *data = nullptr;
    if (!box.FindConnector(id, &connector) || !connector ||
        !(data = connector->AsDataUnknown()))
        return false;
    kvx::XPropAuto<kvx::CLineStyleProp> lineProp(kvx::CLineStyle::AllMembers);
    kvx::XPropAuto<kvx::CLineShadowProp> shadowProp(kvx::CShadowStyle::AllMembers);
    if (!data->GetProp(&lineProp, true))
        lineProp.m_members = 0;
    if (!data->GetProp(&shadowProp, true))
        shadowProp.m_members = 0;
    line = lineProp;
    shadow = shadowProp;
    return true;
}

} // namespace

ChCopBranchInfo::ChCopBranchInfo() = default;

QString ChCopBranchInfo::StyleName(std::int32_t branchStyle)
{
    const char *word = kvx::BranchStyleXmlWord(branchStyle);
    return QString::fromLatin1(word ? word : "four_columns");
}

std::int32_t ChCopBranchInfo::AlignmentOf(std::int32_t branchStyle)
{
    switch (branchStyle) {
    case kvx::bsTreeRight:
    case kvx::bsStaggerRight:
        return alignRight;
    case kvx::bsTreeLeft:
    case kvx::bsStaggerLeft:
        return alignLeft;
    default:
        return alignCentre;
    }
}

ChCopBranchInfo ChCopBranchInfo::OfBox(kvx::CPosition &box)
{
    ChCopBranchInfo record;
    kvx::CPosLayout layout(kvx::CPosLayout::AllMembers);
    if (box.GetPosLayout(layout, true) && !(box.Flags() & branchRecordHeldInPlace)) {
        record.m_boxX = layout.m_offset.x;
        record.m_boxY = layout.m_offset.y;
    }
    kvx::CBranchLayout branch(kvx::CBranchLayout::AllMembers);
    if (box.GetBranchLayout(branch)) {
        record.m_x = branch.m_displacement.x;
        record.m_y = branch.m_displacement.y;
        record.m_style = branch.m_branchStyle;
        record.m_align = AlignmentOf(branch.m_branchStyle);
    }
    kvx::CLineStyle condition(0);
    box.GetRuleLineStyle(condition);
    kvx::CLineStyle line(0);
    kvx::CShadowStyle shadow(0);
    if (branchRecordConnector(box, 1, line, shadow)) {
        record.m_inShadow = shadow;
        record.m_inLine = condition;
        record.m_inLine.CompleteMembers(line);
    }
    if (branchRecordConnector(box, 0, line, shadow)) {
        record.m_outLine = line;
        record.m_outShadow = shadow;
    }
    kvx::XPropAuto<kvx::CLineStyleProp> own(kvx::CLineStyle::AllMembers);
    if (!box.GetProp(&own, true))
        own.m_members = 0;
    record.m_inLine.m_endArrow = own.m_startArrow;
    record.m_outLine.m_startArrow = (condition.m_members & kvx::CLineStyle::mEndArrow)
                                        ? condition.m_endArrow
                                        : own.m_endArrow;
    return record;
}

bool ChCopBranchInfo::IsEqual(const ChCop &other) const
{
    const auto *branch = dynamic_cast<const ChCopBranchInfo *>(&other);
    return branch && branch->m_style == m_style && branch->m_align == m_align &&
           kvx::NearlyEqual(branch->m_x, m_x) && kvx::NearlyEqual(branch->m_y, m_y) &&
           kvx::NearlyEqual(branch->m_boxX, m_boxX) && kvx::NearlyEqual(branch->m_boxY, m_boxY) &&
           branch->m_inLine.m_members == m_inLine.m_members &&
           branch->m_inLine.EqualMembers(m_inLine) &&
           branch->m_outLine.m_members == m_outLine.m_members &&
           branch->m_outLine.EqualMembers(m_outLine) &&
           branch->m_inShadow.m_members == m_inShadow.m_members &&
           branch->m_inShadow.EqualMembers(m_inShadow) &&
           branch->m_outShadow.m_members == m_outShadow.m_members &&
           branch->m_outShadow.EqualMembers(m_outShadow);
}

std::size_t ChCopBranchInfo::ExactHash() const
{
    return std::size_t(std::uint32_t(m_style)) * 8u + std::size_t(std::uint32_t(m_align));
}

double ChCopBranchInfo::NearlyCompared(int index) const
{
    const double values[4] = {m_x, m_y, m_boxX, m_boxY};
    return values[index];
}

bool ChCopBranchInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    const QString align = m_align == alignLeft    ? QStringLiteral("left")
                          : m_align == alignRight ? QStringLiteral("right")
                                                  : QStringLiteral("center");
    xmlNodePtr item = BeginItem(writer, list, indent, "branchInfo");
    if (!item || !writer.SetAttribute(item, "style", StyleName(m_style)) ||
        !writer.SetAttribute(item, "align", align))
        return false;
    struct Shift
    {
        const char *name;
        double x;
        double y;
    };
    const Shift shifts[2] = {{"displacement", m_x, m_y}, {"boxDisplacement", m_boxX, m_boxY}};
    for (const Shift &shift : shifts) {
        xmlNodePtr child = writer.CreateElement(shift.name);
        if (!writer.AppendChild(item, child) ||
            !writer.SetAttribute(child, "x", ZTML::CValueForms::FormatReal(float(shift.x))) ||
            !writer.SetAttribute(child, "y", ZTML::CValueForms::FormatReal(float(shift.y))))
            return false;
    }
    const QString in = writer.CollectLineInfo(m_inLine, m_inShadow).Identifier();
    const QString out = writer.CollectLineInfo(m_outLine, m_outShadow).Identifier();
    return writer.SetAttribute(item, "inConnectorRef", in) &&
           writer.SetAttribute(item, "outConnectorRef", out) &&
           writer.SetAttribute(item, "pipeConnectorRef", out);
}

} // namespace ZT4_WRITE
