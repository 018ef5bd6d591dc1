#pragma once
// The comparison lists of a criteria row: which comparisons (ECondition) a row offers for its
// field, in order, with their display texts from the string table. NumericComboInit offers
// all twelve (no field, dates, numbers, money, percentages), TextComboInit contains and the
// five tests (text fields), PictureComboInit the five tests alone (pictures).

#include "Panovex/Find/FindEnums.h"

#include <QtCore/QString>

namespace nsFind {

class IComboInit
{
public:
    virtual ~IComboInit() = default;
    /// Stores the address of the list's value table in `values`; answers their count.
    virtual int GetValues(const ECondition **values) const = 0;
    /// The display text of `value` into `text`.
    virtual void GetText(ECondition value, QString &text) const = 0;

    /// Whether `value` is offered.
    bool Offers(ECondition value) const;
    /// The first value offered; none for an empty list.
    ECondition First() const;
};

class BaseComboInit : public IComboInit
{
public:
    void GetText(ECondition value, QString &text) const override;
};

class NumericComboInit final : public BaseComboInit
{
public:
    int GetValues(const ECondition **values) const override;
};

class TextComboInit final : public BaseComboInit
{
public:
    int GetValues(const ECondition **values) const override;
};

class PictureComboInit final : public BaseComboInit
{
public:
    int GetValues(const ECondition **values) const override;
};

} // namespace nsFind
