#pragma once

// CXHLink: an outer link, an address or a file name as the user stored it, with its area on
// the page (the rectangle the printing element gives for it, in page inches). Its link
// comment is the record zt::emf::EmfLinkComment codes.

#include "Tessarin/Services/IXHLink.h"

namespace kvx {

class CXHLink : public IXHLink
{
public:
    CXHLink() = default;
    CXHLink(const QString &text, const CDRect &rect);
    /// Built empty, then loaded: a failed load keeps what was read before the failure.
    CXHLink(std::size_t size, const std::uint8_t *bytes);
    virtual ~CXHLink() = default;

    void Destroy() override;
    int GetType() override;
    /// An outer link: 1, `text` untouched.
    int GetTarget(QString &text) override;
    bool Load(std::size_t size, const std::uint8_t *bytes) override;
    void Save(zt::gfx::Canvas *graphics) override;
    QString GetText() override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }
    const CDRect &GetRect() override { return m_rect; }
    IXHLink *Clone() override;

protected:
    CDRect m_rect;
    QString m_text;
};

} // namespace kvx
