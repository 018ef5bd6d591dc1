#pragma once

// Small model classes for the tests of the model root: two unrelated interfaces, objects that
// implement one or both, and a log of destructions.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <functional>
#include <vector>

namespace kvx::test {

class XTestPerson : public virtual XObj
{
public:
    virtual int personNumber() const = 0;
};

class XTestPosition : public virtual XObj
{
public:
    virtual int positionNumber() const = 0;
};

/// Counts destructions and lets a test run code inside the destructor.
struct DestructionLog
{
    int destroyed = 0;
    std::vector<long> countsSeenByDestructor;
};

class CTestObject : public CObj
{
public:
    explicit CTestObject(DestructionLog *log = nullptr)
        : m_log(log)
    {}
    std::function<void(CTestObject *)> onDestroy;

protected:
    ~CTestObject() override
    {
        if (m_log) {
            ++m_log->destroyed;
            m_log->countsSeenByDestructor.push_back(refCount());
        }
        if (onDestroy)
            onDestroy(this);
    }

private:
    DestructionLog *m_log;
};

class CTestPerson : public CTestObject, public XTestPerson
{
public:
    explicit CTestPerson(int number, DestructionLog *log = nullptr)
        : CTestObject(log)
        , m_number(number)
    {}
    int personNumber() const override { return m_number; }

private:
    int m_number;
};

class CTestPosition : public CTestObject, public XTestPosition
{
public:
    explicit CTestPosition(int number, DestructionLog *log = nullptr)
        : CTestObject(log)
        , m_number(number)
    {}
    int positionNumber() const override { return m_number; }

private:
    int m_number;
};

/// One object behind both interfaces: an assistant who holds a position.
class CTestAssistant : public CTestObject, public XTestPerson, public XTestPosition
{
public:
    explicit CTestAssistant(DestructionLog *log = nullptr)
        : CTestObject(log)
    {}
    int personNumber() const override { return 7; }
    int positionNumber() const override { return 70; }
};

/// The reference count of a counted object (-1 for an object that is not a CObj).
inline long countOf(XObj *object)
{
    const CObj *counted = dynamic_cast<const CObj *>(object);
    return counted ? counted->refCount() : -1;
}

} // namespace kvx::test
