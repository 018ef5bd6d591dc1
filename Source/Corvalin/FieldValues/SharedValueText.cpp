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
        ++slot->m_refs;
        return slot;
    }
    void *memory = EngineHeapAllocate(sizeof(CSharedValueText) + length * sizeof(char16_t));
    if (!memory)
        return nullptr;
    auto *made = new (memory) CSharedValueText(fieldDefId, length);
    std::copy_n(units, length, reinterpret_cast<char16_t *>(made + 1));
    slot = made;
    return made;
}

void CSharedValueText::Release(CSharedValueText *text)
{
    namespace svt = shared_value_text;
    if (!text)
        return;
    svt::LastTexts &last = svt::lastTexts();
    std::lock_guard<std::mutex> guard(last.lock);
    if (--text->m_refs != 0)
        return;
    if (auto slot = last.byField.find(text->m_fieldDefId);
        slot != last.byField.end() && slot->second == text)
        last.byField.erase(slot);
    text->~CSharedValueText();
    EngineHeapFree(text);
}

} // namespace kvx
