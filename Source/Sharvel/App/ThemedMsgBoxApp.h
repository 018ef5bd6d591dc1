#pragma once
// CZTThemedMsgBoxAppT<Base>: an application whose every message box is shown inside the
// message-box patcher's scope, so that each box of the process looks like the system's own
// dialogs. It adds no data.

#include "Panovex/Dialogs/MessageBoxPatcher.h"

#include <QtCore/QString>

namespace kvx {

template <typename Base> class CZTThemedMsgBoxAppT : public Base
{
public:
    int DoMessageBox(const QString &prompt, unsigned type, unsigned idPrompt) override
    {
        const CMessageBoxPatcher patcher;
        return Base::DoMessageBox(prompt, type, idPrompt);
    }
};

} // namespace kvx
