#pragma once

// XVersion: a project's version information and identity: the file type it was read from or
// will be written as (with the template type of a template), two texts kept for the document
// (the path of its file and its title), an identifier made on first request, and the list of
// the people who worked on it.

#include "Smorvale/Model/XPtr.h"

class QString;
class QUuid;

namespace kvx {

class XIterator;

class XVersion : public virtual XObj
{
public:
    /// The file type: the low 16 bits of the file-type word, sign-extended.
    virtual int GetFileType() = 0;
    /// For a template file type (above 0, remainder 2 when divided by 4) the high 16 bits of
    /// the file-type word, sign-extended; -1 for any other file type.
    virtual int GetTemplateType() = 0;
    /// Version text 1, the path of the document's file; true when it is not empty.
    virtual bool GetVersionText1(QString &out) = 0;
    /// Stores version text 1 (a null text stores the empty text) and notes a change of the
    /// project, also when the text did not change.
    virtual void SetVersionText1(const QString &text) = 0;
    /// Version text 2, the document's title; true when it is not empty.
    virtual bool GetVersionText2(QString &out) = 0;
    virtual void SetVersionText2(const QString &text) = 0;
    /// The project's identifier, made on the first request; true when it is not null.
    virtual bool GetIdentity(QUuid &out) = 0;
    /// A new iterator over the authors, oldest first (an empty one when there are none).
    virtual void GetAuthors(XPtr<XIterator> *out) = 0;
    /// Appends an author with the two texts (null texts count as empty).
    virtual void AddAuthor(const QString &name, const QString &email) = 0;
};

} // namespace kvx
