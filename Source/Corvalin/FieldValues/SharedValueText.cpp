#include "Corvalin/FieldValues/SharedValueText.h"

#include "Corvalin/Model/EngineHeap.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

namespace kvx {

namespace shared_value_text {

/// The last text made for each field, with a reference of its own.
struct LastTexts
{
    std::mutex lock;
    std::unordered_map<int, CSharedValueText *> byField;

    ~LastTexts()
    {
        for (auto &[id, text] : byField)
            CSharedValueText::Release(text);
    }
};

LastTexts &lastTexts()
{
    static LastTexts texts;
    return texts;
}

bool sameText(const CSharedValueText *text, const char16_t *units, std::uint32_t length)
{
    return text && text->Length() == length && std::equal(units, units + length, text->Units());
}

} // namespace shared_value_text

CSharedValueText *CSharedValueText::Make(int fieldDefId, const char16_t *units,
                                         std::uint32_t length)
{
    namespace svt = shared_value_text;
    svt::LastTexts &last = svt::lastTexts();
    std::lock_guard<std::mutex> guard(last.lock);
    CSharedValueText *&slot = last.byField[fieldDefId];
    if (svt::sameText(slot, units, length)) {
        slot->m_refs.fetch_add(1, std::memory_order_relaxed);
        return slot;
    }
    void *memory = EngineHeapAllocate(sizeof(CSharedValueText) + length * sizeof(char16_t));
    if (!memory)
        return nullptr;
    auto *made = new (memory) CSharedValueText(length);
    std::copy_n(units, length, reinterpret_cast<char16_t *>(made + 1));
    // One reference for the caller, one for the slot.
    made->m_refs.store(2, std::memory_order_relaxed);
    Release(slot);
    slot = made;
    return made;
}

void CSharedValueText::Release(CSharedValueText *text)
{
    if (text && text->m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        text->~CSharedValueText();
        EngineHeapFree(text);
    }
}

} // namespace kvx
