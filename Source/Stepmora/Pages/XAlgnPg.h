#pragma once
// CXAlgnPg: the "Alignment" page of the format sheets (page type 10): how a text sits in its
// box (left, centre or right; top, centre or bottom) and whether it wraps, with an optional
// limit of 2, 3 or 4 lines. It owns no property: it edits the alignment and word-wrap
// attributes of its text settings page's working copy (CXTxtStgPg), which applies them with
// the font; dirtiness and the sample are the text page's. An alignment the texts do not agree
// on presses no button of its row; an undetermined word wrap shows the box undetermined and
// the limit greyed. The line limit is offered only where the texts are box fields.

#include "Stepmora/Sheets/XBasePropPage.h"

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QToolButton;

namespace kvx {

class CTextStyle;
class CXTxtStgPg;

class CXAlgnPg final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4445;
    static constexpr unsigned int kPgType = 10;
    enum : int {
        idLeft = 4783,
        idCenter = 4784,
        idRight = 4785,
        idTop = 4781,
        idMiddle = 4782,
        idBottom = 4708,
        idWordWrap = 4067,
        idLimit = 4739,
    };

    /// The page of `textPage` (which outlives it); `limitAllowed`: the texts are box fields,
    /// whose number of lines can be limited.
    explicit CXAlgnPg(CXTxtStgPg *textPage, bool limitAllowed = false);
    ~CXAlgnPg() override;

    unsigned getPgType() const override { return kPgType; }
    XProperty *getXProperty() const override;
    bool isDirty() const override;
    void setDirty(bool dirty) override;
    bool doApply() override { return false; }
    void drawSample(QPainter &painter, const QRect &rect) override;

    /// The text page loaded another style: takes its alignment and word wrap and shows them.
    void updateFromTextStyle(const CTextStyle *style);

    /// The alignment button `id`, the word-wrap box and the limit list; none before the
    /// controls exist.
    QToolButton *Button(int id) const;
    QCheckBox *WordWrap() const { return m_wordWrap; }
    QComboBox *Limit() const { return m_limit; }
    bool IsLimitAllowed() const { return m_limitAllowed; }

protected:
    void OnInitDialog() override;

private:
    void RefreshRow(bool horizontal);
    void RefreshWrap();
    void OnAlign(int id);
    void OnWordWrap();
    void OnLimit(int index);
    bool Offered(std::int32_t bits) const;

    CXTxtStgPg *m_textPage;
    CTextStyle *m_style;
    QCheckBox *m_wordWrap = nullptr;
    QComboBox *m_limit = nullptr;
    std::array<QToolButton *, 6> m_buttons{};
    bool m_limitAllowed = false;
    bool m_wrapOffered = true;
    bool m_initialised = false;
};

} // namespace kvx
