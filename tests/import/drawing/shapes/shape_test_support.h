// The shape import over a package built in code: a story that records what its shapes ask of
// it, and a reader that hands the run elements holding drawings to the shape import.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/package/zip_package.h"
#include "core/xml/reader/sax_engine.h"
#include "import/drawing/shapes/shape_import.h"
#include "import/drawing/shapes/shape_namespaces.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "support/docx_builder.h"

namespace flt::imp::test {

inline constexpr std::string_view DOCUMENT_PART = "/word/document.xml";
// Starts with a space because RunXml appends it straight after the tag name. Run content can use
// these prefixes without declaring them.
inline constexpr std::string_view SHAPE_NAMESPACES =
    " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:v='urn:schemas-microsoft-com:vml'"
    " xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:w10='urn:schemas-microsoft-com:office:word'"
    " xmlns:qv19='http://schemas.qv-dox.example/2019/wordml'"
    " xmlns:qv23='http://schemas.qv-dox.example/2023/wordml'";

// Stands in for the story the shapes are imported into. Tests set the public fields to choose the
// situation, run the import, and read from the same fields what was added.
class CFakeShapeStory : public IShapeStory {
public:
    size_t TextLength() const override { return text.size(); }
    bool IsTableOpen() const override { return tableOpen; }
    ShapeStory Kind() const override { return kind; }
    int32_t HeaderFooterSlot() const override { return 0; }
    int32_t Section() const override { return 0; }
    int32_t HeaderFooterLimit() const override { return limit; }
    // Returns the length after the append, which is the one-based position of the new character:
    // with "ab" already there, the result is 3.
    size_t AppendObjectCharacter() override {
        text.push_back(u'\x01');
        return text.size();
    }
    bool OpenObjectHyperlink(std::u16string_view target) override {
        // One link at a time: a second request is refused and leaves no trace in the lists.
        if (linkOpen) return false;
        links.emplace_back(target);
        // The span starts empty at the current end of the text and gets its end on closing.
        // Entries of `links` and `linkSpans` with the same index belong together.
        linkSpans.push_back({text.size(), text.size()});
        linkOpen = true;
        return true;
    }
    void CloseObjectHyperlink() override {
        // Needs a link opened before, as back() on an empty list is undefined. A link opened at
        // "ab" around one object character ends as the span 2 to 3.
        linkSpans.back().second = text.size();
        linkOpen = false;
    }
    // Shares ownership, so a shape kept here outlives the import that made it, and a copy of the
    // list can be used after the harness is gone.
    void AddFloatingShape(std::shared_ptr<CFIShape> shape) override { floating.push_back(std::move(shape)); }

    std::u16string text;
    bool tableOpen = false;
    ShapeStory kind = ShapeStory::main;
    int32_t limit = 7920;
    std::vector<std::shared_ptr<CFIShape>> floating;
    std::vector<std::u16string> links;                 // the hyperlinks opened around object characters
    std::vector<std::pair<size_t, size_t>> linkSpans;  // the text each one holds, from and to
    bool linkOpen = false;
};

// Records the inline objects in the order they are handed over. Giving it to the shape import is
// what makes inline objects leave a character in the text.
class CFakePlacement : public IInlineObjectPlacement {
public:
    void AddInlineObject(std::shared_ptr<CFObj> record) override { placed.push_back(std::move(record)); }
    std::vector<std::shared_ptr<CFObj>> placed;
};

// Takes the root shape whose frame was mapped when its graphic starts; reads nothing of it.
class CCapturingGraphic : public IGraphicContent {
public:
    explicit CCapturingGraphic(CShapeTree& tree) : m_tree(tree) {}
    void BeginGraphic() override { shapes.push_back(m_tree.PendingShape()); }
    std::vector<std::shared_ptr<CFIShape>> shapes;

private:
    // Held by reference, so the tree must outlive this object.
    CShapeTree& m_tree;
};

// A document part whose paragraph runs hold `runContent`.
inline std::string RunXml(std::string_view runContent) {
    // The namespace declarations go inside the still open start tag, which the following ">"
    // closes. The content is inserted as it is and must be well-formed XML.
    std::string xml = "<w:document";
    xml.append(SHAPE_NAMESPACES).append("><w:body><w:p><w:r>").append(runContent);
    return xml.append("</w:r></w:p></w:body></w:document>");
}

// Each edge of `frame` on its own, so that a failure names the edge.
inline void ExpectFrame(const SHAPE_RECT& frame, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(frame.left, left);
    EXPECT_EQ(frame.top, top);
    EXPECT_EQ(frame.right, right);
    EXPECT_EQ(frame.bottom, bottom);
}

// Whether the harness's shapes hand their inline objects to its placement, or leave them out.
enum class InlineObjects { leftOut, placed };

// Wires a package, its readers and the shape import together as one object. The constructor opens
// the package and reads its relationships, so a test may call the import directly, or run Parse to
// have the document's elements drive it.
class CShapeHarness {
public:
    // The package holds the document part `documentXml`, with what `extend` adds.
    explicit CShapeHarness(flt::test::CDocxBuilder builder, InlineObjects inlineObjects = InlineObjects::leftOut)
        : m_archive(builder.Build()),
          m_shapes(SHAPE_IMPORT_CONTEXT{m_xml, story, m_names, m_package, m_loader, nullptr, nullptr,
                                        inlineObjects == InlineObjects::placed ? &placement : nullptr}) {
        // Throws because a fatal test assertion returns from its function, which a constructor
        // does not allow.
        if (!m_zip.Open(m_archive)) throw std::runtime_error("test package does not open");
        // Read before any test code runs, because tests that never call Parse still look up
        // relationship ids and content types.
        m_package.ReadContentTypes();
        m_package.ReadPackageRelationships();
        m_package.ReadPartRelationships(u"/word/document.xml");
    }

    // Gives back the builder, so a test can add parts and relationships first. The harness builds
    // the package when it is constructed; later additions to the builder do not reach it.
    static flt::test::CDocxBuilder Package(std::string_view runContent) {
        return flt::test::CDocxBuilder::WithDocument(RunXml(runContent));
    }

    void Parse() {
        const std::optional<PartBytes> part = m_loader.Extract(u"/word/document.xml");
        if (!part) throw std::runtime_error("no document part");
        m_loader.Parse(*part, ParsePhase::storyImport, xml::MakeHandler<&CShapeHarness::OnElement>(this));
    }

    CShapeImport& Shapes() { return m_shapes; }
    CShapeTree& Tree() { return m_shapes.Shapes(); }
    const ZipPackage& Zip() const { return m_zip; }
    CFakeShapeStory story;
    CFakePlacement placement;

private:
    // Called for each element not yet claimed. Drawings, picts, objects and host controls go to
    // the shape import, which deals with their content itself.
    void OnElement() {
        if (xml::IsWordNamespace(m_xml.CurrentNamespace())) {
            switch (m_xml.CurrentElement()) {
            case vocab::Element::drawing: m_shapes.OnDrawing(); return;
            case vocab::Element::pict: m_shapes.BeginPict(); return;
            case vocab::Element::object: m_shapes.BeginObject(); return;
            default: break;
            }
        }
        if (IsHostExtensionNamespace(m_xml.CurrentNamespace()) &&
            m_xml.CurrentElement() == vocab::Element::NetControl) {
            m_shapes.Pictures().OnNetControl();
            return;
        }
        // Passes the children of an unclaimed element to the same method, which is how parsing
        // gets from the document element through body, paragraph and run to the drawing.
        m_xml.PushHandler(xml::MakeHandler<&CShapeHarness::OnElement>(this));
    }

    // Members are built in the order of declaration, whatever the initialiser list says. Each one
    // here is handed to members below it, and the shape import comes last because it takes nearly
    // all of them.
    std::vector<uint8_t> m_archive;
    ZipPackage m_zip;
    xml::CSaxEngine m_xml;
    CPartLoader m_loader{m_zip, m_xml};
    CPackageParts m_package{m_loader, m_xml};
    CStringPool m_names;
    CShapeImport m_shapes;
};

}  // namespace flt::imp::test
