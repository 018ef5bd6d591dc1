#include "Panovex/Find/FindsHistories.h"

namespace nsFind {

namespace {

QStringList &historyList()
{
    static QStringList texts;
    return texts;
}

} // namespace

std::shared_ptr<FindsHistories> FindsHistories::Add(const QString &text) const
{
    QStringList &texts = historyList();
    const qsizetype at = texts.indexOf(text, 0); // exact, case-sensitive
    if (at < 0)
        texts.prepend(text);
    else if (at > 0)
        texts.swapItemsAt(0, at);
    return std::make_shared<FindsHistories>();
}

const QStringList &FindsHistories::Texts() const
{
    return historyList();
}

void FindsHistories::ClearAll()
{
    historyList().clear();
}

} // namespace nsFind
