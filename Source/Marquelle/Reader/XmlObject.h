#pragma once
// ZT4::CXml: the part every reader object shares: the element it was made from (bound for
// life; none for a default made without one) and its Read, which takes the reading context
// and is called once per object a reference table reads. Content is read only by Read, never
// at construction.

struct _xmlNode;

namespace ZT4 {

class CReadContext;

class CXml
{
public:
    explicit CXml(_xmlNode *element)
        : m_element(element)
    {}
    CXml(const CXml &) = delete;
    CXml &operator=(const CXml &) = delete;
    virtual ~CXml() = default;

    virtual void Read(CReadContext &) {}
    /// Called once the object has been read as its table's default.
    virtual void ReadAsDefault(CReadContext &) {}

    _xmlNode *Element() const { return m_element; }

private:
    _xmlNode *m_element;
};

} // namespace ZT4
