#pragma once

// The numeric aggregates of formula fields: each box's arguments become a counted number
// (FormulaNumbers.h), the numbers of a range are merged (an error, once in, stays), and the
// result is finished into money or a number with the markers for errors and overflows.

#include "Corvalin/Formulas/FormulaFun.h"

namespace kvxutils::formula {

class CFunHit : public CFun
{
public:
    explicit CFunHit(const CFunSetup &setup);

    bool GetInitialValue(kvx::XVariant &out) override;
    void ToCounted(kvx::XVariant &value) override { ToNumber(value, m_divisor); }
    void Reset(kvx::CPosition *box) override;
    void Accumulate(kvx::CPosition &box) override;
    void Merge(const kvx::XVariant &value) override;
    void Store(kvx::CPosition &box) override;

    /// Turns the current counted number into the value a box shows.
    virtual void Finish(kvx::CPosition *box);
    virtual void Add(const kvx::XVariant &value) = 0;
    virtual void Convert(const kvx::XVariant &value, kvx::XVariant &out) { out = value; }

protected:
    virtual double StartValue() const { return 0.0; }
    /// Finish with the result kind a number, whatever the field's kind.
    void FinishAsNumber();

    std::int32_t m_resultKind;
};

/// Equals: the value of the last box taken.
class CFunEqs : public CFunHit
{
public:
    using CFunHit::CFunHit;
    void Add(const kvx::XVariant &value) override { m_current = value; }
};

/// Total.
class CFunSum : public CFunHit
{
public:
    explicit CFunSum(const CFunSetup &setup);
    void Add(const kvx::XVariant &value) override;
};

/// Average: empty values count as 0 unless the formula excludes them.
class CFunAvg : public CFunSum
{
public:
    explicit CFunAvg(const CFunSetup &setup);
    void Finish(kvx::CPosition *box) override;
};

/// Fraction of Total: a box's own value divided by the range's total.
class CFunFot : public CFunSum
{
public:
    explicit CFunFot(const CFunSetup &setup);
    void Finish(kvx::CPosition *box) override;
};

/// Variance and Standard Deviation of a sample.
class CFunVar : public CFunSum
{
public:
    CFunVar(const CFunSetup &setup, bool isStd);
    void Add(const kvx::XVariant &value) override;
    void Combine(const kvx::XVariant &value) override;
    void Finish(kvx::CPosition *box) override;

private:
    bool m_isStd;
};

class CFunStd : public CFunVar
{
public:
    explicit CFunStd(const CFunSetup &setup)
        : CFunVar(setup, true)
    {}
};

/// Non-zero Count: errors count, values below 2^-23 do not.
class CFunCmp : public CFunHit
{
public:
    explicit CFunCmp(const CFunSetup &setup);
    void Add(const kvx::XVariant &value) override;
    void Convert(const kvx::XVariant &value, kvx::XVariant &out) override;
    void Finish(kvx::CPosition *box) override;
};

/// Maximum, and Minimum.
class CFunMax : public CFunHit
{
public:
    explicit CFunMax(const CFunSetup &setup, bool isMin = false);
    void Add(const kvx::XVariant &value) override;

protected:
    double StartValue() const override;

private:
    bool m_isMin;
};

class CFunMin : public CFunMax
{
public:
    explicit CFunMin(const CFunSetup &setup)
        : CFunMax(setup, true)
    {}
};

/// Product.
class CFunPrd : public CFunHit
{
public:
    explicit CFunPrd(const CFunSetup &setup);
    void Add(const kvx::XVariant &value) override;
    void Finish(kvx::CPosition *box) override;

protected:
    double StartValue() const override { return 1.0; }
};

} // namespace kvxutils::formula
