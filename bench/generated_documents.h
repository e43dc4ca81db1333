// Large documents made in code, one kind of content each, for the benchmarks: the same document
// for the same shape and count on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace flt::bench {

enum class DocumentShape : uint8_t { prose, lists, tables, links, sections };

inline constexpr DocumentShape ALL_SHAPES[] = {DocumentShape::prose, DocumentShape::lists, DocumentShape::tables,
                                               DocumentShape::links, DocumentShape::sections};

std::string_view NameOf(DocumentShape shape);

// A package with `count` units of the shape: paragraphs, list items, table rows, links or sections.
std::vector<uint8_t> GenerateDocument(DocumentShape shape, size_t count);

}  // namespace flt::bench
