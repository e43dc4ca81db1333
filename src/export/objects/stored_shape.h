// The stored drawing of a host drawing object (a shape, group or canvas the host cannot draw),
// copied back into the story as Word 2010 shape markup. The copy is a whitelist: an element or
// attribute is taken only where this writer knows it; required attributes and point counts are
// checked, and shape ids are renumbered so that they are unique in the document, connector ends
// following them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/string_pool.h"
#include "core/xml/writer/xml_node.h"
#include "export/objects/stored_tree.h"

namespace flt::exp {

enum class StoredForm : uint8_t { shape, group, canvas };

// Offset and extent of a stored shape's transform, in EMU; the extent is -1 when not read.
struct StoredTransform {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = -1;
    int32_t cy = -1;
};

class CStoredShape {
public:
    // Loads the document of a drawing blob (up to a NUL, a leading byte-order mark skipped);
    // false when it does not load or is not a document holding a shape, group or canvas in the
    // stored namespace.
    bool LoadShapeXml(std::span<const uint8_t> blob);

    StoredForm Form() const { return m_form; }
    // The Requires value of the markup-compatibility choice: "wps", "wpg" or "wpc".
    std::u16string_view Requires() const;
    StoredTransform ReadShapeTransform() const;
    // The outline width of a canvas in EMU, 0 when none.
    int64_t ReadCanvasLineWidth() const;
    // Whether the shape or group is hidden: the host keeps that on its own cNvPr.
    bool IsHidden() const;

    // Writes uri, the shape, group or canvas and its copy into `graphicData`. The object's own
    // element takes the object's drawing id and name; `extension` writes the host's extension
    // list into the element it is handed. False when a copy fails.
    using ExtensionWriter = std::function<void(CXmlNode& extensionList)>;
    bool WriteGraphicData(CXmlNode& graphicData, uint32_t objectId, CStringPool& names, uint32_t& nameCounter,
                          const ExtensionWriter& extension);

private:
    CStoredTree m_tree;
    uint32_t m_root = NO_NODE;
    StoredForm m_form = StoredForm::shape;
};

}  // namespace flt::exp
