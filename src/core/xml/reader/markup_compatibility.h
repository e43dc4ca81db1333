// Alternate content: which branch of an mc:AlternateContent block the import reads.
//
// A block offers Choices, each requiring a namespace, and a Fallback for readers that know
// none of them. The engine takes at most one branch per block: the first Choice that the
// import's policy accepts, else the Fallback. Whatever the policy cannot judge (an undeclared
// prefix, a Requires naming several prefixes, a namespace outside the vocabulary) leaves the
// Choice untaken. Every other element of the markup-compatibility namespace is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/handler.h"

namespace flt::xml {

enum class ChoiceUse : uint8_t {
    notTaken,         // passed over; a later Choice or the Fallback may still be taken
    readThrough,      // taken: its children reach the handler that is current for the block
    takeAndSkip,      // taken, but neither it nor the Fallback is read
    readWithHandler,  // taken: its children go to the decision's handler
};

struct CChoiceDecision {
    ChoiceUse use = ChoiceUse::notTaken;
    CHandler handler;  // for readWithHandler
};

// Implemented by the import, which knows what each pass can read.
class IAlternateContentPolicy {
public:
    // `required` is the namespace that the Choice's Requires names; `ancestor` is the key of
    // the nearest enclosing element outside the markup-compatibility namespace (NO_ANCESTOR_KEY
    // when the block stands at the top of the part).
    virtual CChoiceDecision DecideChoice(vocab::Namespace required, vocab::XmlNameKey ancestor) = 0;

protected:
    ~IAlternateContentPolicy() = default;
};

inline constexpr vocab::XmlNameKey NO_ANCESTOR_KEY =
    vocab::MakeNameKey(vocab::Namespace::none, vocab::Element::unknown);

class CSaxEngine;

class CMarkupCompatibility {
public:
    explicit CMarkupCompatibility(CSaxEngine& engine) : m_engine(engine) {}

    void SetPolicy(IAlternateContentPolicy* policy) { m_policy = policy; }
    // Forgets the blocks of a part that ended early.
    void Reset();
    // Opens the current element, which lies in the markup-compatibility namespace.
    void HandleMarkupCompatibility();

private:
    void OpenAlternateContent();
    void OpenChoice();
    void OpenFallback();
    void EndAlternateContent();
    bool IsInAlternateContent() const;
    CChoiceDecision DecideChoice() const;

    CSaxEngine& m_engine;
    IAlternateContentPolicy* m_policy = nullptr;
    bool m_branchTaken = false;      // in the innermost open block
    std::vector<bool> m_outerTaken;  // the same for each enclosing block, outermost first
};

}  // namespace flt::xml
