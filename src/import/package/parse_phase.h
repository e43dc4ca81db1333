// The parse phase: which part the import is reading. Handlers that serve several parts look at
// it (a story's elements behave differently in its pre-scan and import passes), and a loader that
// finds a phase already set has been entered from inside another parse.
#pragma once

#include <cstdint>

namespace flt::imp {

enum class ParsePhase : uint8_t {
    idle,                  // between parts
    contentTypes,          // [Content_Types].xml
    packageRelationships,  // the package's own relationships
    partRelationships,     // the relationships of the main document or of a header or footer
    storyPrescan,          // a story's first pass: sections, table nesting
    storyImport,           // a story's second pass: its text and formats
    styles,
    theme,
    settings,
    fontTable,
    coreProperties,
    appProperties,
    numbering,
};

}  // namespace flt::imp
