#include "support/feature_package.h"

#include <string>
#include <string_view>

#include "support/docx_builder.h"

namespace flt::test {
namespace {

constexpr std::string_view STYLES =
    "<w:styles xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='22'/></w:rPr></w:rPrDefault></w:docDefaults>"
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='Heading1'><w:name w:val='heading 1'/><w:basedOn w:val='Normal'/>"
    "<w:pPr><w:spacing w:before='240'/><w:outlineLvl w:val='0'/></w:pPr><w:rPr><w:b/><w:sz w:val='32'/></w:rPr>"
    "</w:style></w:styles>";

constexpr std::string_view NUMBERING =
    "<w:numbering xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl='1'><w:numFmt w:val='bullet'/><w:lvlText w:val='o'/></w:lvl></w:abstractNum>"
    "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num></w:numbering>";

constexpr std::string_view HEADER =
    "<w:hdr xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:p><w:r><w:t>Head </w:t>"
    "</w:r><w:fldSimple w:instr=' PAGE '><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p></w:hdr>";

constexpr std::string_view BODY =
    "<w:p><w:pPr><w:pStyle w:val='Heading1'/></w:pPr><w:bookmarkStart w:id='0' w:name='Intro'/>"
    "<w:r><w:t>Heading</w:t></w:r><w:bookmarkEnd w:id='0'/></w:p>"
    "<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr>"
    "<w:r><w:rPr><w:i/><w:color w:val='FF0000'/></w:rPr><w:t>First item</w:t></w:r></w:p>"
    "<w:p><w:pPr><w:numPr><w:ilvl w:val='1'/><w:numId w:val='1'/></w:numPr><w:jc w:val='center'/></w:pPr>"
    "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText> REF Intro \\h </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>Heading</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>"
    "<w:tbl><w:tblGrid><w:gridCol w:w='3000'/><w:gridCol w:w='3000'/></w:tblGrid>"
    "<w:tr><w:tc><w:tcPr><w:gridSpan w:val='2'/></w:tcPr><w:p><w:r><w:t>Wide</w:t></w:r></w:p></w:tc></w:tr>"
    "<w:tr><w:tc><w:tcPr><w:vMerge w:val='restart'/></w:tcPr><w:p><w:r><w:t>A</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>B</w:t></w:r></w:p></w:tc></w:tr>"
    "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc><w:tc><w:tbl><w:tblGrid><w:gridCol w:w='1500'/>"
    "</w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Nested</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr>"
    "</w:tbl>"
    "<w:p><w:hyperlink r:id='rIdL'><w:r><w:t>a link</w:t></w:r></w:hyperlink><w:r><w:tab/><w:t>tab</w:t>"
    "<w:br/></w:r><w:r><w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Check1'/><w:checkBox>"
    "<w:sizeAuto/><w:default w:val='1'/></w:checkBox></w:ffData></w:fldChar></w:r>"
    "<w:r><w:instrText> FORMCHECKBOX </w:instrText></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>"
    "<w:sectPr><w:headerReference w:type='default' r:id='rIdH'/><w:pgSz w:w='11906' w:h='16838'/>"
    "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440' w:header='708' w:footer='708'"
    " w:gutter='0'/><w:cols w:space='708'/></w:sectPr>";

std::string WithRelationshipNamespace(std::string document) {
    const std::string root = "<w:document ";
    const size_t at = document.find(root);
    if (at != std::string::npos)
        document.insert(at + root.size(),
                        "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' ");
    return document;
}

}  // namespace

std::vector<uint8_t> FeaturePackage() {
    return CDocxBuilder::WithDocument(WithRelationshipNamespace(DocumentXml(BODY)))
        .AddDocumentPart("styles.xml", CT_STYLES, "styles", "rIdS", STYLES)
        .AddDocumentPart("numbering.xml", CT_NUMBERING, "numbering", "rIdN", NUMBERING)
        .AddDocumentPart("header1.xml", CT_HEADER, "header", "rIdH", HEADER)
        .AddRelationship("word/document.xml", "rIdL", TransitionalRelationship("hyperlink"), "http://example.org/",
                         "External")
        .Build();
}

}  // namespace flt::test
