#include "Panovex/Profile/HtmlProfileBits.h"

#include "Panovex/Profile/HtmlFieldValue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>

namespace kvx {
namespace {

const QString kOpen = QStringLiteral("[@");
const QString kClose = QStringLiteral("@]");

/// Plain text of the page, as the template has it.
class TSmplHtmlTxt final : public IHtmlBit
{
public:
    explicit TSmplHtmlTxt(QString text)
        : m_text(std::move(text))
    {}
    int GetKind() const override { return bkText; }
    void GetText(IHtmlBitSource *, QString &out) override { out = m_text; }

private:
    QString m_text;
};

/// A reference to a field: its text when the box has a value, else its empty text.
class TFldDefIdHolder : public IHtmlBit
{
public:
    explicit TFldDefIdHolder(int id)
        : m_id(id)
    {}
    int FieldId() const override { return m_id; }
    void GetText(IHtmlBitSource *source, QString &out) final
    {
        out.clear();
        const CHtmlFieldValue *value = source ? source->FindFieldValue(m_id) : nullptr;
        if (value)
            GetValueText(source, *value, out);
        else
            GetEmptyText(source, out);
    }

protected:
    virtual void GetValueText(IHtmlBitSource *source, const CHtmlFieldValue &value,
                              QString &out) = 0;
    virtual void GetEmptyText(IHtmlBitSource *, QString &out) { out.clear(); }

private:
    int m_id;
};

/// The value, as text of the page.
class TFldValHtml final : public TFldDefIdHolder
{
public:
    using TFldDefIdHolder::TFldDefIdHolder;
    int GetKind() const override { return bkValue; }

protected:
    void GetValueText(IHtmlBitSource *, const CHtmlFieldValue &value, QString &out) override
    {
        out = value.Text().toHtmlEscaped();
    }
};

/// The link, as the text of an address attribute.
class TFldLinkHtml final : public TFldDefIdHolder
{
public:
    using TFldDefIdHolder::TFldDefIdHolder;
    int GetKind() const override { return bkLink; }

protected:
    void GetValueText(IHtmlBitSource *, const CHtmlFieldValue &value, QString &out) override
    {
        out = HtmlMailLink(value.Link()).toHtmlEscaped();
    }
};

/// The picture's address, as the text of a source attribute: a file of the chart's is named
/// as it is, a picture held in the chart or on the web is written as a JPEG file of the bit's
/// own ("~Im" in the temporary folder), which goes with the bit.
class TImgSrcHtml final : public TFldDefIdHolder
{
public:
    explicit TImgSrcHtml(int id)
        : TFldDefIdHolder(id)
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/~ImXXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            return;
        m_tempPath = file.fileName();
        file.close();
        const QFileInfo info(m_tempPath);
        m_imagePath = info.path() + QLatin1Char('/') + info.completeBaseName() +
                      QStringLiteral(".jpg");
        m_imageAddress = QUrl::fromLocalFile(m_imagePath).toString();
    }
    ~TImgSrcHtml() override
    {
        if (!m_tempPath.isEmpty())
            QFile::remove(m_tempPath);
        if (!m_imagePath.isEmpty())
            QFile::remove(m_imagePath);
    }
    TImgSrcHtml(const TImgSrcHtml &) = delete;
    TImgSrcHtml &operator=(const TImgSrcHtml &) = delete;
    int GetKind() const override { return bkPicture; }

protected:
    void GetValueText(IHtmlBitSource *source, const CHtmlFieldValue &value, QString &out) override
    {
        if (m_imagePath.isEmpty())
            return;
        QFile::remove(m_imagePath);
        switch (value.PictureKind()) {
        case CHtmlFieldValue::pkNone:
            GetEmptyText(source, out);
            return;
        case CHtmlFieldValue::pkFile:
            if (source)
                source->AllowPictureFile(value.PictureName());
            out = QUrl::fromLocalFile(value.PictureName()).toString().toHtmlEscaped();
            return;
        case CHtmlFieldValue::pkAddress:
        case CHtmlFieldValue::pkHeld:
            // The page reads no address of the web: the picture the chart holds for it (or
            // keeps in itself) is written as a file of the page's.
            if (value.WritePicture(m_imagePath)) {
                if (source)
                    source->AllowPictureFile(m_imagePath);
                out = m_imageAddress.toHtmlEscaped();
            }
            return;
        default:
            return;
        }
    }
    void GetEmptyText(IHtmlBitSource *source, QString &out) override
    {
        out = source ? source->BlankImageAddress().toHtmlEscaped() : QString();
    }

private:
    QString m_tempPath;
    QString m_imagePath;
    QString m_imageAddress;
};

bool endsWithNoCase(const QString &text, QLatin1String tail)
{
    return text.endsWith(tail, Qt::CaseInsensitive);
}

} // namespace

void ParseHtmlTemplate(const QString &text, const HtmlNames &names, HtmlBits &bits,
                       int &references)
{
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype start = text.indexOf(kOpen, from);
        const qsizetype end = start < 0 ? -1 : text.indexOf(kClose, start + 2);
        if (start < 0 || end < 0) {
            bits.push_back(std::make_unique<TSmplHtmlTxt>(text.mid(from)));
            return;
        }
        ++references;
        const QString name = text.mid(start + 2, end - start - 2);
        const auto known = name.isEmpty() ? names.end() : names.find(name);
        if (known == names.end()) {
            // A reference no field has stays in the page as written.
            bits.push_back(std::make_unique<TSmplHtmlTxt>(text.mid(from, end + 2 - from)));
            from = end + 2;
            continue;
        }
        const QString before = text.mid(from, start - from);
        std::unique_ptr<IHtmlBit> field;
        if (before.size() > 6 && endsWithNoCase(before, QLatin1String("src=\"")))
            field = std::make_unique<TImgSrcHtml>(known->second);
        else if (before.size() > 6 && endsWithNoCase(before, QLatin1String("href=\"")))
            field = std::make_unique<TFldLinkHtml>(known->second);
        else
            field = std::make_unique<TFldValHtml>(known->second);
        bits.push_back(std::make_unique<TSmplHtmlTxt>(before));
        bits.push_back(std::move(field));
        from = end + 2;
    }
}

QString ComposeHtmlPage(const HtmlBits &bits, IHtmlBitSource *source)
{
    QString page;
    QString piece;
    for (const std::unique_ptr<IHtmlBit> &bit : bits) {
        bit->GetText(source, piece);
        page += piece;
    }
    return page;
}

QString HtmlMailLink(const QString &link)
{
    const QString probe = link.trimmed().toLower();
    const qsizetype at = probe.indexOf(QLatin1Char('@'));
    if (at >= 1 && at < probe.size() - 1 && !probe.startsWith(QLatin1String("ftp://")) &&
        !probe.startsWith(QLatin1String("mailto:")))
        return QStringLiteral("mailto:") + link;
    return link;
}

} // namespace kvx
