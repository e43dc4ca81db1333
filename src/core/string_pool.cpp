/*
 * Interns UTF-16 strings under indices that start at 1 and follow the order of first insertion; 0
 * means empty or not found. The map holds the text and the vector points at its keys, so both must
 * change together.
 */
#include "core/string_pool.h"

namespace flt {
namespace {

constexpr uint64_t BYTES_PER_UNIT = 2;

}  // namespace

CStringPool::CStringPool(const CStringPool& other) { *this = other; }

CStringPool& CStringPool::operator=(const CStringPool& other) {
    if (this == &other) return *this;
    Clear();
    m_indexByText.reserve(other.m_byIndex.size());
    m_byIndex.reserve(other.m_byIndex.size());
    // Adding in index order reproduces the same indices, with pointers to this pool's own keys.
    for (const std::u16string* text : other.m_byIndex) FindOrAdd(*text);
    return *this;
}

uint32_t CStringPool::FindOrAdd(std::u16string_view text) {
    if (text.empty()) return 0;
    if (const uint32_t found = Find(text)) return found;
    const uint32_t index = Count() + 1;
    m_byIndex.push_back(nullptr);  // room first, so that a failure leaves both halves in step
    try {
        m_byIndex.back() = &m_indexByText.emplace(std::u16string(text), index).first->first;
    } catch (...) {
        m_byIndex.pop_back();
        throw;
    }
    // Each string counts one unit beyond its text: two units add 2 * (2 + 1) = 6 bytes.
    m_byteSize += BYTES_PER_UNIT * (text.size() + 1);
    return index;
}

uint32_t CStringPool::Find(std::u16string_view text) const {
    const auto found = m_indexByText.find(text);
    return found == m_indexByText.end() ? 0 : found->second;
}

std::u16string_view CStringPool::At(uint32_t index) const {
    if (index == 0 || index > m_byIndex.size()) return {};
    return *m_byIndex[index - 1];
}

void CStringPool::Clear() {
    m_indexByText.clear();
    m_byIndex.clear();
    m_byteSize = 0;
}

void CStringPool::ResetToDot() {
    Clear();
    // The pool was just emptied, so this string gets index 1.
    FindOrAdd(u".");
}

}  // namespace flt
