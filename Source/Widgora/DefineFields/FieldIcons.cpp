#include "Widgora/DefineFields/FieldIcons.h"

#include <QtCore/QString>
#include <QtGui/QPixmap>

namespace kvx::nmFieldIcons {

const QString &StripPath()
{
    static const QString path = QStringLiteral(":/widgora/definefields/5411.png");
    return path;
}

const std::vector<QIcon> &FieldIcons()
{
    static const std::vector<QIcon> icons = [] {
        const QPixmap strip(StripPath());
        std::vector<QIcon> cut;
        for (int at = 0; at < kIconCount; ++at) {
            const QRect piece(at * kIconSize, 0, kIconSize, kIconSize);
            cut.push_back(!strip.isNull() && strip.rect().contains(piece)
                              ? QIcon(strip.copy(piece))
                              : QIcon());
        }
        return cut;
    }();
    return icons;
}

} // namespace kvx::nmFieldIcons
