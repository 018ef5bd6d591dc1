#pragma once
// nsFind::FindsHistories: a handle to the one list of the texts searched for in this run of
// the program, the latest first, without a size limit and never stored. Add gives a new
// handle after recording a text: a text searched for earlier changes places with the first
// one, a new text goes in front. User-interface thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace nsFind {

class FindsHistories
{
public:
    FindsHistories() = default;

    /// Records `text`; a new handle, so that a property holding the handle tells its
    /// followers.
    std::shared_ptr<FindsHistories> Add(const QString &text) const;
    /// The texts, the latest first.
    const QStringList &Texts() const;

    /// Empties the list (a test's fresh start).
    static void ClearAll();
};

} // namespace nsFind
