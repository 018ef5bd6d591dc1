#include "Corvalin/FieldValues/SharedValueText.h"

#include "Corvalin/Model/EngineHeap.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

namespace kvx {

namespace shared_value_text {

/// The last text made for each field while it is in use; the texts hold no reference of
/// their own, so that a text goes with its last value.
struct LastTexts
{
    std::mutex lock;
    std::unordered_map<int, CSharedValueText *> byField;
};

LastTexts &lastTexts()
{
    // Never destroyed: a table may let its texts go while the process ends.
    static LastTexts *texts = new LastTexts;
    return *texts;
}

/// One more reference to `text` unless its last one is gone already (its block is being
/// freed): asked under the texts' lock for a text found among the last texts.
bool shareLive(std::atomic<std::uint32_t> &refs)
{
    std::uint32_t count = refs.load(std::memory_order_relaxed);
    while (count != 0) {
        if (refs.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
            return true;
    }
    return false;
}

} // namespace shared_value_text

bool CSharedValueText::Holds(const char16_t *units, std::uint32_t length) const
{
    return m_length == length && std::equal(units, units + length, Units());
}

CSharedValueText *CSharedValueText::MakeOwn(int fieldDefId, const char16_t *units,
                                            std::uint32_t length)
{
    static_assert(alignof(CSharedValueText) <= 8, "the head and its units need 8 bytes at most");
    void *memory =
        EngineHeapAllocateObject(sizeof(CSharedValueText) + length * sizeof(char16_t), 0);
    if (!memory)
        return nullptr;
    auto *made = new (memory) CSharedValueText(fieldDefId, length);
    std::copy_n(units, length, reinterpret_cast<char16_t *>(made + 1));
    return made;
}

CSharedValueText *CSharedValueText::Make(int fieldDefId, const char16_t *units,
                                         std::uint32_t length)
{
    namespace svt = shared_value_text;
    svt::LastTexts &last = svt::lastTexts();
    std::lock_guard<std::mutex> guard(last.lock);
    CSharedValueText *&slot = last.byField[fieldDefId];
    if (slot && slot->Holds(units, length) && svt::shareLive(slot->m_refs))
        return slot;
    CSharedValueText *made = MakeOwn(fieldDefId, units, length);
    if (made)
        slot = made;
    return made;
}

void CSharedValueText::Release(CSharedValueText *text)
{
    namespace svt = shared_value_text;
    if (!text || text->m_refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The last reference: no holder is left to share the text, and Make shares no text whose
    // count reached 0, so only the last texts may still name it.
    svt::LastTexts &last = svt::lastTexts();
    {
        std::lock_guard<std::mutex> guard(last.lock);
        if (auto slot = last.byField.find(text->m_fieldDefId);
            slot != last.byField.end() && slot->second == text)
            last.byField.erase(slot);
    }
    text->~CSharedValueText();
    EngineHeapFree(text);
}

} // namespace kvx
