#include "Widgora/Edits/ButtonPictures.h"

#include <QtWidgets/QPushButton>

namespace kvx {

bool SetBtnXPPictures(QPushButton *button, const QIcon *pictures)
{
    if (button == InvalidHandle<QPushButton>() || pictures == InvalidHandle<const QIcon>())
        return false;
    if (button)
        button->setIcon(pictures ? *pictures : QIcon());
    return true;
}

} // namespace kvx
