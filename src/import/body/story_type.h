// The kinds of story the import reads; they differ in where a story's last paragraph ends and
// where the finished story goes.
#pragma once

#include <cstdint>
#include <optional>

#include "core/vocab/vocabulary.h"
#include "hostdoc/sections/story_kinds.h"
#include "import/drawing/graphic/graphic_namespaces.h"

namespace flt::imp {

enum class StoryType : uint8_t {
    main,          // the document body
    headerFooter,  // one header or footer part
    textBox,       // the recorded content of a text box, read after the story that holds it
};

// Whether a part's root element begins the story being read: w:document for the main story
// (no kind), w:hdr for a header kind and w:ftr for a footer kind.
constexpr bool IsStoryRoot(vocab::Element root, std::optional<StoryKind> headerFooterKind) {
    if (!headerFooterKind) return root == vocab::Element::document;
    switch (*headerFooterKind) {
    case StoryKind::evenHeader:
    case StoryKind::defaultHeader:
    case StoryKind::firstHeader: return root == vocab::Element::hdr;
    case StoryKind::evenFooter:
    case StoryKind::defaultFooter:
    case StoryKind::firstFooter: return root == vocab::Element::ftr;
    }
    return false;
}

// The root of a text box's recorded content: w:txbxContent of WordprocessingML, or of the 2010
// word namespace.
inline bool IsTextBoxRoot(vocab::Element element, vocab::Namespace ns) {
    return element == vocab::Element::txbxContent && IsShapeTextNamespace(ns);
}

}  // namespace flt::imp
