#include "import/drawing/store/drawing_serializer.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/values/narrow.h"
#include "core/vocab/vocabulary.h"
#include "core/xml/writer/xml_node.h"
#include "import/drawing/store/model_writer.h"

namespace flt::imp {
namespace {

using vocab::Element;
using vocab::Namespace;

constexpr Namespace SHAPE_NS = Namespace::s_wp;
constexpr Namespace DOCUMENT_DECLARATIONS[] = {Namespace::s_a, Namespace::s_wp};

bool IsStoredElement(Element element) {
    return element == Element::wsp || element == Element::wgp || element == Element::wpc;
}

// Hidden by its own docPr or anchor, or by those of a group it stands in, or by that group's cNvPr.
bool IsHiddenDrawing(const CFIShape& shape) {
    for (const CFIShape* at = &shape; at != nullptr; at = at->parent) {  // as deep as the tree, which is bounded
        const ooxml::CAnchor* anchor = at->Anchor();
        const ooxml::CInline* inlineFrame = at->InlineFrame();
        const ooxml::CWordprocessingGroup* group = at->WordGroup();
        if (anchor && (anchor->hidden || anchor->docPr.hidden)) return true;
        if (inlineFrame && inlineFrame->docPr.hidden) return true;
        if (at != &shape && group && group->cNvPr && group->cNvPr->hidden) return true;
    }
    return false;
}

// The host's record has no mark for a hidden drawing: a hidden root keeps it on its own cNvPr,
// made from the drawing's docPr when the shape has none.
ooxml::CNonVisualDrawingProps HiddenRootNonVisual(const CFIShape& shape,
                                                  const std::shared_ptr<ooxml::CNonVisualDrawingProps>& own) {
    ooxml::CNonVisualDrawingProps props;
    if (own) {
        props = *own;
    } else if (const ooxml::CAnchor* anchor = shape.Anchor()) {
        props = anchor->docPr;
    } else if (const ooxml::CInline* inlineFrame = shape.InlineFrame()) {
        props = inlineFrame->docPr;
    }
    props.hidden = true;
    return props;
}

// Writes the drawing of one shape and, for groups and canvases, of its children. Only the
// root's offset is cleared: the host frame carries it, while nested shapes keep their place in
// their parent's child coordinates.
class CDrawingWriter {
public:
    // False when the shape has no model of its kind or is nested too deep.
    bool Write(CXmlNode& parent, const CFIShape& shape, int32_t level) {
        if (level > MAX_SHAPE_DEPTH) {
            m_tooDeep = true;
            return false;
        }
        const OffsetForm offset = level == 1 ? OffsetForm::cleared : OffsetForm::asRead;
        switch (shape.modelElement) {
        case Element::wsp:
            return shape.WordShape() &&
                   (WriteShape(parent, *shape.WordShape(), NonVisual(shape, shape.WordShape()->cNvPr, level), offset),
                    true);
        case Element::wgp: return shape.WordGroup() && WriteGroup(parent, shape, offset, level);
        case Element::wpc: return shape.WordCanvas() && WriteCanvas(parent, shape, level);
        default: return false;
        }
    }

    // Anything nested deeper than the limit fails the whole drawing.
    bool TooDeep() const { return m_tooDeep; }

private:
    static std::optional<ooxml::CNonVisualDrawingProps> NonVisual(
        const CFIShape& shape, const std::shared_ptr<ooxml::CNonVisualDrawingProps>& own, int32_t level) {
        if (level == 1 && IsHiddenDrawing(shape)) return HiddenRootNonVisual(shape, own);
        return own ? std::optional(*own) : std::nullopt;  // as read
    }

    static void WriteShape(CXmlNode& parent, const ooxml::CWordprocessingShape& model,
                           const std::optional<ooxml::CNonVisualDrawingProps>& nonVisual, OffsetForm offset) {
        CXmlNode& node = *parent.AddChildNs(Element::wsp, SHAPE_NS);
        if (model.normalEastAsianFlow) node.SetAttributeBool(vocab::Attribute::normalEastAsianFlow, true);
        if (nonVisual) CModelWriter::WriteNonVisualProps(node, *nonVisual);
        if (model.cNvSpPr) CModelWriter::WriteShapeNonVisual(node, *model.cNvSpPr);
        if (model.cNvCnPr) CModelWriter::WriteConnectorNonVisual(node, *model.cNvCnPr);
        CModelWriter::WriteShapeProperties(node, model.spPr, offset);
        CModelWriter::WriteBodyProperties(node, model.bodyPr);
        node.Close();
    }

    bool WriteGroup(CXmlNode& parent, const CFIShape& shape, OffsetForm offset, int32_t level) {
        const ooxml::CWordprocessingGroup& model = *shape.WordGroup();
        CXmlNode& node = *parent.AddChildNs(Element::wgp, SHAPE_NS);
        if (const auto nonVisual = NonVisual(shape, model.cNvPr, level))
            CModelWriter::WriteNonVisualProps(node, *nonVisual);
        CModelWriter::WriteGroupNonVisual(node, model.locks.get());
        CModelWriter::WriteGroupShapeProperties(node, model.grpSpPr, offset);
        const bool written = WriteDrawingChildren(node, shape, level);
        node.Close();
        return written;
    }

    bool WriteCanvas(CXmlNode& parent, const CFIShape& shape, int32_t level) {
        const ooxml::CWordprocessingCanvas& model = *shape.WordCanvas();
        CXmlNode& node = *parent.AddChildNs(Element::wpc, SHAPE_NS);
        if (model.bg) {
            CXmlNode& bg = *node.AddChildNs(Element::bg, SHAPE_NS);
            CModelWriter::WriteFill(bg, model.bg->fill);
            bg.Close();
        }
        if (model.whole) {
            CXmlNode& whole = *node.AddChildNs(Element::whole, SHAPE_NS);
            if (model.whole->line) CModelWriter::WriteLine(whole, *model.whole->line);
            whole.Close();
        }
        const bool written = WriteDrawingChildren(node, shape, level);
        node.Close();
        return written;
    }

    // Shapes and groups; a child without its model is left out.
    bool WriteDrawingChildren(CXmlNode& node, const CFIShape& shape, int32_t level) {
        for (const auto& child : shape.children) {
            if (!child || (child->modelElement != Element::wsp && child->modelElement != Element::wgp)) continue;
            Write(node, *child, level + 1);
            if (m_tooDeep) return false;
        }
        return true;
    }

    bool m_tooDeep = false;
};

}  // namespace

std::optional<std::string> SerializeDrawing(const CFIShape& shape) {
    if (!IsStoredElement(shape.modelElement)) return std::nullopt;
    CXmlDocument document;
    document.CreateDocumentElement(Element::document, Namespace::s_w, DOCUMENT_DECLARATIONS);
    CDrawingWriter writer;
    if (!writer.Write(document, shape, 1) || writer.TooDeep()) return std::nullopt;
    return std::string(document.SaveToStream());
}

bool SerializeDrawingObject(const CFIShape& shape, CFObj& object) {
    object.blob.Clear();
    object.blobHeader = BLOB_HEADER{};
    const std::optional<std::string> xml = SerializeDrawing(shape);
    if (!xml || xml->empty()) return false;
    const uint32_t size = NarrowChecked<uint32_t>(xml->size());
    std::memcpy(object.blob.Resize(size, RESIZE_DISCARD), xml->data(), size);
    object.blobHeader.blobSize = size;
    return true;
}

}  // namespace flt::imp
