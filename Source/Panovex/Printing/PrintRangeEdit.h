#pragma once
// CPrintRangeEdit: the print dialog's field of pages, "1,3,5-12": numbers from 1 below
// 2147483647 separated by commas, a dash between two numbers for the pages from one to the
// other, a dash after the last one for the pages to the end. Typing lets through only digits,
// ',' and '-' (and the editing keys); the page list keeps each number in order with -1 after a
// number a dash follows.

#include <QtWidgets/QLineEdit>

#include <vector>

namespace kvx {

class CPrintRangeEdit : public QLineEdit
{
public:
    explicit CPrintRangeEdit(QWidget *parent = nullptr);

    /// Whether `text` (outer blanks left out) is a valid page range; its page list into
    /// `pages` when given and valid.
    static bool ParseRange(const QString &text, std::vector<int> *pages);
    /// The text that shows `pages`.
    static QString RangeText(const std::vector<int> &pages);

    bool IsRangeValid() const { return ParseRange(text(), nullptr); }
    /// The page list of the field; false (and the list empty) when the range is not valid.
    bool GetPageList(std::vector<int> &pages) const;
    void SetPageList(const std::vector<int> &pages) { setText(RangeText(pages)); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kvx
