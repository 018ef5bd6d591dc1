#pragma once
// CRibbonScreenTip: the screen tip of a ribbon node, shown as a rich tooltip: a caption, a main
// text, a secondary caption that a tip may lack (and that may be empty when it has one) and a
// picture.

#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace kvx::nmZTUI::Ribbons {

struct CRibbonScreenTip
{
    QString caption;
    QString mainText;
    std::optional<QString> secondaryCaption;
    QImage picture;
};

} // namespace kvx::nmZTUI::Ribbons
