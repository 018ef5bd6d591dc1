#include "Tessarin/Services/HostTexts.h"

#include "Platform/Paths/AppPaths.h"
#include "Platform/Url/Url.h"

#include <QtCore/QUrl>

namespace kvx {

namespace host_texts {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

/// Inserts `mark` before the last `count` characters of `text` when it has more.
void InsertBeforeLast(QString &text, qsizetype count, QChar mark)
{
    if (text.size() > count)
        text.insert(text.size() - count, mark);
}

} // namespace host_texts

QString CHostTexts::FormatText(const QString &text, int kind)
{
    if (kind != 2 && kind != 3 && kind != 4 && kind != 5 && kind != 13)
        return text;
    QString out;
    int digits = 0;
    int controls = 0;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (c >= u'0' && c <= u'9') {
            out.append(c);
            ++digits;
        } else if (c.unicode() < 0x20) {
            out.append(c);
            ++controls;
        } else {
            return text;
        }
    }
    if (digits == 0)
        return text;
    switch (kind) {
    case 2:
        for (; digits < 5; ++digits)
            out.prepend(u'0');
        break;
    case 3:
        for (; digits < 9; ++digits)
            out.prepend(u'0');
        if (controls == 0)
            host_texts::InsertBeforeLast(out, 4, u'-');
        break;
    case 4:
        if (digits >= 20) {
            for (QChar &c : out)
                if (c >= u'0' && c <= u'9')
                    c = u'#';
        } else if (controls == 0) {
            const qsizetype length = out.size();
            host_texts::InsertBeforeLast(out, 4, u'-');
            if (length > 7) {
                out.insert(out.size() - 8, u')');
                out.prepend(u'(');
            }
        }
        break;
    case 5:
        for (; digits < 9; ++digits)
            out.prepend(u'0');
        if (controls == 0) {
            host_texts::InsertBeforeLast(out, 4, u'-');
            host_texts::InsertBeforeLast(out, 7, u'-');
        }
        break;
    default: // 13: the digits as scanned
        break;
    }
    return out;
}

CHostTexts::EImgStgType CHostTexts::ParsePicture(const QString &reference, QString &out)
{
    out.clear();
    const QString trimmed = reference.trimmed();
    EImgStgType kind = istNone;
    if (!trimmed.isEmpty() && zt::platform::canonicalUrl(trimmed)) {
        const QUrl url(trimmed, QUrl::TolerantMode);
        if (url.isLocalFile()) {
            out = url.toLocalFile();
            kind = istFile;
        } else {
            out = reference;
            kind = istUrl;
        }
    } else if (reference.size() > 4) {
        using host_texts::IsSeparator;
        kind = istFile;
        if (reference[0] == u'.' && IsSeparator(reference[1]))
            out = ProgramRelativePath(reference.mid(2));
        else if (IsSeparator(reference[0]) && !IsSeparator(reference[1]))
            out = ProgramRelativePath(reference.mid(1));
        else
            out = reference;
    }
    return out.isEmpty() ? istNone : kind;
}

QString CHostTexts::ProgramRelativePath(const QString &relative)
{
    return JoinFolder(zt::platform::executableFolder(), relative);
}

QString CHostTexts::JoinFolder(const QString &folder, const QString &relative)
{
    QString base = folder.trimmed();
    QString rest = relative;
    rest.replace(u'\\', u'/');
    if (base.isEmpty())
        return rest;
    if (!host_texts::IsSeparator(base.back()) && !rest.startsWith(u'/'))
        base.append(u'/');
    return base + rest;
}

} // namespace kvx
