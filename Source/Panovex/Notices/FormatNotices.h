#pragma once
// CFormatNotices: the compatibility check's notices as the newer-file dialogs, run modally
// through the prompter: the warning about a newer file this build reads, and the notice
// naming the version that wrote a file it cannot read, each in the reader host's form when
// asked.

#include "Panovex/App/ChartFileCheck.h"

namespace kvx {

class CFormatNotices final : public IChartFileNotices
{
public:
    void NewerVersionWarning(QWidget *parent, bool readerForm) override;
    void UnreadableFormatNotice(QWidget *parent, const QString &name, bool readerForm) override;
};

} // namespace kvx
