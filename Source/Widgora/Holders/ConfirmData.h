#pragma once
// SConfirmData: what a manage dialog hands to its holder before a deletion: whether to ask at
// all, the question, the row concerned and the asking window. EConfirmMsg is the answer.

#include <QtCore/QString>

#include <cstdint>

class QWidget;

namespace kvx {

struct SConfirmData
{
    enum EConfirmMsg : int {
        cmNotAsked = 0, ///< nothing was shown
        cmYes = 1,      ///< the user confirmed
        cmNo = 2,       ///< the user declined
    };

    /// 0 asks; any other value does not.
    std::uint32_t m_nDontAsk = 0;
    QString m_strQuestion;
    int m_nIndex = -1;
    QWidget *m_pParent = nullptr;
};

} // namespace kvx
