#include "ZentrelClient/Document/SplitInfo.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx {
namespace {

namespace split_profile = zt::platform;

constexpr int kSplitInfoPictureType = 5;
constexpr int kSplitInfoFormulaKind = 3;
/// The boxes, counted from the chart's end, that the search for a default split field reads.
constexpr int kSplitFieldSearchBoxes = 200;
/// A field must take more than this many distinct values to divide a chart into groups.
constexpr std::size_t kSplitFewestGroups = 6;

QString splitInfoSection()
{
    return QString::fromLatin1(CSplitInfo::kProfileSection);
}

/// The number a piece of a level list starts with, read the way a C library's atoi reads it:
/// leading blanks, a sign, the leading digits; no digits give 0.
int splitLevelNumber(const QString &text)
{
    int at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        negative = text[at++] == QLatin1Char('-');
    long long value = 0;
    for (; at < text.size() && text[at].isDigit() && value < 0x7FFFFFFF; ++at)
        value = value * 10 + text[at].digitValue();
    value = std::min<long long>(value, 0x7FFFFFFF);
    return int(negative ? -value : value);
}

std::vector<XChFieldDef *> splitInfoFieldDefs(XProject *project)
{
    std::vector<XChFieldDef *> fields;
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);)
        if (XChFieldDef *definition = object ? object->AsFieldDef() : nullptr)
            fields.push_back(definition);
    return fields;
}

XProject *splitInfoProject(XChSubChart *subChart)
{
    auto *element = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    return element ? element->GetProject() : nullptr;
}

} // namespace

bool CSplitInfo::GetSplitInfo(const CSplitStyle &style, CSplitInfo &info)
{
    if (!(style.m_members & CSplitStyle::mSplitKind) || !(style.m_members & CSplitStyle::mCriterion))
        return false;
    info.m_type = stNone;
    info.m_nameField = style.m_members & CSplitStyle::mNameField ? style.m_nameField : XPtr<XObj>();
    info.m_nameType = info.m_nameField ? 1 : 0;
    info.m_nameFieldName =
        info.m_nameField ? nsFind::CProviderFieldDefs::NameOf(info.m_nameField->AsFieldDef())
                         : QString();
    switch (style.m_splitKind) {
    case skEveryLevels: {
        const std::int32_t every = style.m_criterion.GetInt();
        // Every new chart holds "every 2 levels" with nothing else: that is no split stored.
        const bool blank = every == 2 && !info.m_nameField;
        if (every < 2 || blank)
            return false;
        info.m_everyLevels = every;
        break;
    }
    case skListedLevels: {
        info.m_levelNumbers = style.m_criterion.GetText();
        std::vector<int> levels;
        if (!info.GetLevels(levels))
            return false;
        break;
    }
    case skFieldValues:
        info.m_splitField = XPtr<XObj>(style.m_criterion.GetObject());
        if (!info.m_splitField)
            return false;
        info.m_fieldToSplit = nsFind::CProviderFieldDefs::NameOf(info.m_splitField->AsFieldDef());
        break;
    case skLevelCondition:
        if (!style.m_criterion.GetObject())
            return false;
        break;
    default:
        return false;
    }
    info.m_type = style.m_splitKind;
    return true;
}

bool CSplitInfo::GetLevels(std::vector<int> &levels, const QString &text)
{
    levels.clear();
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        const int level = splitLevelNumber(part);
        if (level > 0)
            levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return !levels.empty();
}

QString CSplitInfo::SetLevels(const std::vector<int> &levels)
{
    QStringList parts;
    for (int level : levels)
        if (level > 0)
            parts.push_back(QString::number(level));
    return parts.join(QLatin1Char(';'));
}

void CSplitInfo::LoadCoreSettings()
{
    m_applyTo = split_profile::getProfileInt(splitInfoSection(), QStringLiteral("ApplyTo"), atWholeChart);
    m_nameType = split_profile::getProfileInt(splitInfoSection(), QStringLiteral("NameType"), 1);
    m_type = split_profile::getProfileInt(splitInfoSection(), QStringLiteral("SplitType"), stEveryLevels);
    m_levelNumbers =
        split_profile::getProfileString(splitInfoSection(), QStringLiteral("LevelNumbers"), QStringLiteral("2"));
    m_nameFieldName = split_profile::getProfileString(splitInfoSection(), QStringLiteral("NameTypeField"));
    m_everyLevels = split_profile::getProfileInt(splitInfoSection(), QStringLiteral("EveryLevelType"), 2);
    m_fieldToSplit = split_profile::getProfileString(splitInfoSection(), QStringLiteral("FieldToSplit"));
    m_branchMinimum =
        split_profile::getProfileInt(splitInfoSection(), QStringLiteral("BranchCount"), kDefaultBranch);
    if (m_branchMinimum < kLeastBranch || m_branchMinimum > kMostBranch)
        m_branchMinimum = kDefaultBranch;
    m_branchMinimumEnabled =
        split_profile::getProfileInt(splitInfoSection(), QStringLiteral("BranchCountEnable"), 0) == 1;
    m_applyEnabled = split_profile::getProfileInt(splitInfoSection(), QStringLiteral("ApplyEnable"), 0) == 1;
    // A stored choice outside the known ones reads as the default.
    if (m_applyTo < atWholeChart || m_applyTo > atSelection)
        m_applyTo = atWholeChart;
    if (m_type < stNone || m_type > stLevelCondition)
        m_type = stEveryLevels;
}

void CSplitInfo::SaveCoreSettings() const
{
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("ApplyTo"), m_applyTo);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("NameType"), m_nameType);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("SplitType"), m_type);
    split_profile::writeProfileString(splitInfoSection(), QStringLiteral("LevelNumbers"), m_levelNumbers);
    split_profile::writeProfileString(splitInfoSection(), QStringLiteral("NameTypeField"), m_nameFieldName);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("EveryLevelType"), m_everyLevels);
    split_profile::writeProfileString(splitInfoSection(), QStringLiteral("FieldToSplit"), m_fieldToSplit);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("BranchCount"), m_branchMinimum);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("BranchCountEnable"),
                             m_branchMinimumEnabled ? 1 : 0);
    split_profile::writeProfileInt(splitInfoSection(), QStringLiteral("ApplyEnable"), m_applyEnabled ? 1 : 0);
}

void CSplitInfo::Reinit(XChSubChart *subChart)
{
    m_chartId = -1;
    m_subChart = XPtr<XChSubChart>(subChart);
    m_silent = true;
    m_reconnectFirst = true;
    m_selectionExists = false;
    m_activeSubChartExists = true;
    if (m_fieldToSplit.isEmpty())
        GetFieldNameToSplit();
}

void CSplitInfo::GetFieldNameToSplit()
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(m_subChart.Get()));
    XProject *project = splitInfoProject(m_subChart.Get());
    CChart *chart = own ? own->OwnerChart() : nullptr;
    CPosition *root = chart ? chart->MainRootBox() : nullptr;
    if (!project || !root)
        return;
    CXPositionList walk;
    CZTExtView::GetPositionTree(root, walk, true);
    std::vector<XChFieldDef *> fields;
    for (XChFieldDef *field : splitInfoFieldDefs(project))
        if (field->FieldType() != kSplitInfoPictureType && field->GetKind() != kSplitInfoFormulaKind)
            fields.push_back(field);
    // The distinct values each field takes, in the project's field order.
    std::vector<std::vector<XVariant>> distinct(fields.size());
    int read = 0;
    for (auto at = walk.rbegin(); at != walk.rend() && read < kSplitFieldSearchBoxes; ++at) {
        XChPosition *box = *at;
        if (!box)
            continue;
        ++read;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            XVariant scratch;
            const XVariant *value = box_field_value::StoredValueOf(box, fields[i], scratch);
            if (!value || value->GetKind() == xvEmpty ||
                (value->GetKind() == xvText && value->GetText().isEmpty()))
                continue;
            auto &values = distinct[i];
            if (std::none_of(values.begin(), values.end(),
                             [&](const XVariant &seen) { return seen == *value; }))
                values.push_back(*value);
        }
    }
    // The field that splits into the fewest groups among those with more than six.
    int chosen = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t count = distinct[i].size();
        if (count <= kSplitFewestGroups)
            continue;
        if (chosen < 0 || count < distinct[std::size_t(chosen)].size())
            chosen = int(i);
    }
    m_fieldToSplit =
        chosen < 0 ? QString() : nsFind::CProviderFieldDefs::NameOf(fields[std::size_t(chosen)]);
}

XChFieldDef *CSplitInfo::FieldNamed(XProject *project, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (XChFieldDef *field : splitInfoFieldDefs(project))
        if (field->FieldType() != kSplitInfoPictureType &&
            nsFind::CProviderFieldDefs::NameOf(field) == name)
            return field;
    return nullptr;
}

void CSplitInfo::ResolveFields(XProject *project)
{
    XChFieldDef *split = FieldNamed(project, m_fieldToSplit);
    m_splitField = XPtr<XObj>(split ? static_cast<XObj *>(split) : nullptr);
    XChFieldDef *name = m_nameType == 1 ? FieldNamed(project, m_nameFieldName) : nullptr;
    m_nameField = XPtr<XObj>(name ? static_cast<XObj *>(name) : nullptr);
}

} // namespace kvx
