#pragma once
// A small Qt translation file (.qm) made in memory, so that the tests need no translation
// tools: a hash table of (hash, offset) pairs and a message block whose items carry the
// context, the source text and the UTF-16 big-endian translation.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace zt::test {

struct QmMessage
{
    QByteArray context;
    QByteArray source;
    QString translation;
};

/// The bytes of a translation file holding `messages`.
QByteArray makeQm(const std::vector<QmMessage> &messages);

} // namespace zt::test
