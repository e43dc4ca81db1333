// The parts that hold stories: the main document with its body, and one part for each header
// and footer of each section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/export_package.h"
#include "export/sections/section_properties.h"
#include "export/story/story_writer.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

// The part name of a header or footer: "/word/header0003.xml" for the default header of the
// third section, "/word/footer0012_first.xml" for the first-page footer of the twelfth.
std::u16string HeaderFooterPartName(size_t section, StoryKind kind);

class CStoryParts {
public:
    CStoryParts(CExportPackage& package, CStoryWriter& stories, CObjectWriter* objects = nullptr)
        : m_package(package), m_stories(stories), m_objects(objects) {}

    // Writes a part for every header and footer story of the sections, in section order and by
    // kind, and gives each section the relationship numbers of its parts.
    void WriteHeadersFooters(std::vector<SectionSetup>& sections);

    // The main story's blocks lie back to back from `firstBlock` on in `hostBytes`.
    void WriteDocument(std::span<const uint8_t> hostBytes, size_t firstBlock, uint16_t blocks,
                       std::span<const SectionSetup> sections, CSectionPropertiesWriter& sectionWriter,
                       std::optional<uint32_t> pageColor);

private:
    CExportPackage& m_package;
    CStoryWriter& m_stories;
    CObjectWriter* m_objects;
};

}  // namespace flt::exp
