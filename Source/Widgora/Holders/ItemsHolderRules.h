#pragma once
// The rules every holder of named edit copies shares, apart from the list itself: the copy
// name of a name among others, the first free name of a numbered pattern, and the question
// asked before a deletion.

#include "Widgora/Holders/ConfirmData.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>

namespace kvx::nmItemsHolder {

/// "Copy of X", "Copy(2) of X", ...: the first copy name of `name` (counting on from the
/// number of a name that is a copy already) that equals no entry of `names`, case-sensitive.
QString CopyNameOf(const QString &name, const QStringList &names);

/// The pattern of string `formatId` (one "%d") filled with 1, 2, 3 ... until `isFree` takes it.
QString FreeNameOf(std::uint32_t formatId, const std::function<bool(const QString &)> &isFree);

/// With no record or a record that says not to ask: cmNotAsked, nothing shown. Otherwise a
/// warning with Yes and No through the process's prompter: cmYes for Yes, cmNo for anything
/// else.
SConfirmData::EConfirmMsg AskConfirmation(const SConfirmData *data);

} // namespace kvx::nmItemsHolder
