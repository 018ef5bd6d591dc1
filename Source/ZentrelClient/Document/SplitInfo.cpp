#include "ZentrelClient/Document/SplitInfo.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace kvx {

bool CSplitInfo::GetSplitInfo(const CSplitStyle &style, CSplitInfo &info)
{
    if (!(style.m_members & CSplitStyle::mSplitKind) || !(style.m_members & CSplitStyle::mCriterion))
        return false;
    info.m_type = stNone;
    info.m_nameField = style.m_members & CSplitStyle::mNameField ? style.m_nameField : XPtr<XObj>();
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

bool CSplitInfo::GetLevels(std::vector<int> &levels) const
{
    levels.clear();
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString &part : m_levelNumbers.split(separators, Qt::SkipEmptyParts)) {
        bool number = false;
        const int level = part.trimmed().toInt(&number);
        if (number && level > 0)
            levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return !levels.empty();
}

} // namespace kvx
