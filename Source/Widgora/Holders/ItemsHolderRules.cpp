#include "Widgora/Holders/ItemsHolderRules.h"

#include "Common/UtilityLib/StringUtils.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Texts/EditCopyTexts.h"

namespace kvx::nmItemsHolder {

QString CopyNameOf(const QString &name, const QStringList &names)
{
    return zt::MakeUniqueCopyName(nmEditCopyText::editCopyString(nmEditCopyText::kCopyName), name,
                                  names);
}

QString FreeNameOf(std::uint32_t formatId, const std::function<bool(const QString &)> &isFree)
{
    const QString pattern = nmEditCopyText::editCopyString(formatId);
    // A pattern without its number could never give a second name: the number goes last.
    const bool numbered = pattern.contains(QLatin1String("%d"));
    for (int n = 1;; ++n) {
        QString candidate = pattern;
        if (numbered)
            candidate.replace(QLatin1String("%d"), QString::number(n));
        else
            candidate += QString::number(n);
        if (isFree(candidate))
            return candidate;
    }
}

SConfirmData::EConfirmMsg AskConfirmation(const SConfirmData *data)
{
    namespace zp = zt::platform;
    if (!data || data->m_nDontAsk != 0)
        return SConfirmData::cmNotAsked;
    const int answer = zp::prompter().Message(data->m_pParent, data->m_strQuestion, QString(),
                                              zp::MB_YESNO, zp::MB_ICONWARNING);
    return answer == zp::IDYES ? SConfirmData::cmYes : SConfirmData::cmNo;
}

} // namespace kvx::nmItemsHolder
