#pragma once
// CImageListBox: a list of picture files shown as thumbnails (the texture list of "Fill
// Effects"). Each entry's text is the file's full path; its thumbnail is the picture scaled to
// fit the thumbnail size. Only files the picture readers take become entries: a file that is
// no picture, too large to decode (more than kMaxPixels pixels) or unreadable is left out.
// A selection change (click or keys) tells the selection handler; a double click tells the
// activation handler. Getting the focus selects nothing.

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QListWidget>

#include <functional>

namespace kvx {

class CImageListBox final : public QListWidget
{
public:
    /// The largest picture (in pixels) a thumbnail is made of.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    explicit CImageListBox(QWidget *parent = nullptr);
    ~CImageListBox() override;

    /// Adds every picture file of `folder` matching `wildcard` (sorted by name) with
    /// thumbnails of `thumbnail`; answers the number added.
    int fill(const QString &folder, const QString &wildcard, QSize thumbnail);
    /// Adds `path` at the end; its index, or -1 when it is no picture.
    int addEntry(const QString &path);
    void deleteEntry(int index);
    /// The index of the entry whose text is exactly `text`, else -1.
    int findExact(const QString &text) const;
    /// Selects entry `index` (-1: none) without telling the handler.
    void selectEntry(int index);
    int selectedIndex() const;
    QString entryText(int index) const;

    void setSelectionHandler(std::function<void()> handler) { m_onSelect = std::move(handler); }
    void setActivationHandler(std::function<void()> handler) { m_onActivate = std::move(handler); }

    /// The thumbnail of the picture file `path` fitting `size`; null when it cannot be read.
    static QImage thumbnail(const QString &path, QSize size);
    /// The same for picture bytes.
    static QImage thumbnailOf(const QByteArray &bytes, QSize size);

protected:
    /// Getting the focus chooses nothing (the view would make its first entry current).
    void focusInEvent(QFocusEvent *event) override;

private:
    QSize m_thumbnail{50, 50};
    bool m_quiet = false;
    std::function<void()> m_onSelect;
    std::function<void()> m_onActivate;
};

} // namespace kvx
