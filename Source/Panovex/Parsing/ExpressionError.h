#pragma once
// CExpressionError: the failure the criteria text parser raises inside itself and catches
// where it reads a whole text: the error code (0 to 12) and the character index at which the
// offending token starts.

namespace kvx {

class CExpressionError
{
public:
    CExpressionError(int position, int code)
        : m_position(position)
        , m_code(code)
    {}

    int Position() const { return m_position; }
    int Code() const { return m_code; }

private:
    int m_position;
    int m_code;
};

} // namespace kvx
