#pragma once
// CStartEditorInfo and CTextEditorInfo: what an in-place editor needs when a tool starts it:
// the objects it works on, the model object of the element to edit (and the label element
// when that element is a label), the size the edit starts at, its mode and two values passed
// through. A start without a size and with mode 0 takes mode 3.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CZTElement;

class CStartEditorInfo
{
public:
    virtual ~CStartEditorInfo() = default;
};

class CTextEditorInfo : public CStartEditorInfo
{
public:
    /// The mode a start without a size and with mode 0 takes.
    static constexpr int kDefaultMode = 3;

    CTextEditorInfo();
    ~CTextEditorInfo() override;

    /// The element to edit (its model object is kept), the start size (none: 0, 0), the mode
    /// and the two values passed through.
    void Set(CZTElement *element, const int *size, int mode, int a, int b);
    /// Forgets the pending target.
    void Clear();
    /// Whether an element to edit is pending.
    bool HasTarget() const { return !m_object.IsNull(); }

    XObj *Object() const { return m_object.Get(); }
    CZTElement *Label() const { return m_pLabel; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Mode() const { return m_mode; }
    int A() const { return m_a; }
    int B() const { return m_b; }
    std::vector<XObj *> &Elements() { return m_elements; }

private:
    std::vector<XObj *> m_elements;
    XPtr<XObj> m_object;
    CZTElement *m_pLabel = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_mode = kDefaultMode;
    int m_a = 0;
    int m_b = 0;
};

} // namespace kvx
