/*
 * Builds one word-processing package that combines styles, lists, a theme, headers and footers,
 * tables, fields, content controls, drawings, an embedded object and document properties.
 * Constants hold the fixed XML, small functions wrap the markup that varies by id, URI or size,
 * Body joins both in document order, and FeaturePackage stores the results as parts and connects
 * them. Relationship ids, style ids, list ids and bookmark names are repeated as plain text in the
 * XML and in the wiring; nothing here checks that they agree, so a change to one has to be carried
 * to the others.
 */
#include "support/feature_package.h"

#include <string>
#include <string_view>

#include "support/compound_builder.h"
#include "support/docx_builder.h"
#include "support/png_builder.h"

namespace flt::test {
namespace {

// Registered as the Default for "bin", so the embedded object needs no Override of its own.
constexpr std::string_view CT_OLE_OBJECT = "application/vnd.openxmlformats-officedocument.oleObject";

// Attributes use single quotes, which keeps the C++ literals free of escapes. Font sizes count
// half-points, so 22 is 11 pt and Heading1's 32 is 16 pt; spacing counts twentieths of a point, so
// 160 after is 8 pt. Fonts are named through the theme, and ListParagraph brings list 1 with it,
// so a paragraph of that style is a list item even without numbering of its own.
constexpr std::string_view STYLES =
    "<w:styles xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme='minorHAnsi' w:hAnsiTheme='minorHAnsi'/>"
    "<w:sz w:val='22'/><w:lang w:val='en-GB'/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after='160' w:line='259' w:lineRule='auto'/></w:pPr></w:pPrDefault>"
    "</w:docDefaults>"
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='Heading1'><w:name w:val='heading 1'/><w:basedOn w:val='Normal'/>"
    "<w:next w:val='Normal'/><w:pPr><w:keepNext/><w:spacing w:before='240'/><w:outlineLvl w:val='0'/></w:pPr>"
    "<w:rPr><w:rFonts w:asciiTheme='majorHAnsi' w:hAnsiTheme='majorHAnsi'/><w:b/><w:color w:val='2F5496'"
    " w:themeColor='accent1' w:themeShade='BF'/><w:sz w:val='32'/></w:rPr></w:style>"
    "<w:style w:type='paragraph' w:styleId='ListParagraph'><w:name w:val='List Paragraph'/>"
    "<w:basedOn w:val='Normal'/><w:pPr><w:numPr><w:numId w:val='1'/></w:numPr><w:ind w:left='720'/></w:pPr>"
    "</w:style>"
    "<w:style w:type='character' w:default='1' w:styleId='DefaultParagraphFont'>"
    "<w:name w:val='Default Paragraph Font'/></w:style>"
    "<w:style w:type='character' w:styleId='Hyperlink'><w:name w:val='Hyperlink'/>"
    "<w:rPr><w:color w:val='0563C1'/><w:u w:val='single'/></w:rPr></w:style>"
    "<w:style w:type='table' w:default='1' w:styleId='TableNormal'><w:name w:val='Normal Table'/>"
    "<w:tblPr><w:tblCellMar><w:left w:w='108' w:type='dxa'/><w:right w:w='108' w:type='dxa'/></w:tblCellMar>"
    "</w:tblPr></w:style></w:styles>";

// Both lists share one abstract definition; list 2 differs by starting level 0 at 5. The level 1
// text combines two counters, so with both at their first value in list 1 it reads "1.a)". Level 2
// is a bullet whose character is a plain 'o' in Courier New. A left indent of 720 with 360 hanging
// puts the number at 360 twips and the text at 720.
constexpr std::string_view NUMBERING =
    "<w:numbering xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:abstractNum w:abstractNumId='0'><w:multiLevelType w:val='hybridMultilevel'/>"
    "<w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/><w:lvlJc w:val='left'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl='1'><w:start w:val='1'/><w:numFmt w:val='lowerLetter'/><w:lvlText w:val='%1.%2)'/>"
    "<w:pPr><w:ind w:left='1440' w:hanging='360'/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl='2'><w:numFmt w:val='bullet'/><w:lvlText w:val='o'/>"
    "<w:rPr><w:rFonts w:ascii='Courier New' w:hAnsi='Courier New'/></w:rPr></w:lvl></w:abstractNum>"
    "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"
    "<w:num w:numId='2'><w:abstractNumId w:val='0'/><w:lvlOverride w:ilvl='0'><w:startOverride w:val='5'/>"
    "</w:lvlOverride></w:num></w:numbering>";

// Calibri is the theme's minor font, while Courier New and Symbol are named directly in the list
// definition or in the body. Symbol carries charset 02, the symbol character set, unlike the other
// two.
constexpr std::string_view FONT_TABLE =
    "<w:fonts xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:font w:name='Calibri'><w:panose1 w:val='020F0502020204030204'/><w:charset w:val='00'/>"
    "<w:family w:val='swiss'/><w:pitch w:val='variable'/></w:font>"
    "<w:font w:name='Courier New'><w:charset w:val='00'/><w:family w:val='modern'/><w:pitch w:val='fixed'/>"
    "</w:font><w:font w:name='Symbol'><w:charset w:val='02'/><w:family w:val='roman'/></w:font></w:fonts>";

// Supplies what other parts name indirectly: Heading1 takes its font from majorFont and its colour
// from accent1, the document defaults take minorFont, and the outline in ShapeWithText is a shade
// of accent1. Changing a value here changes how those resolve. In the format scheme, phClr stands
// for the colour of whichever shape applies the entry.
constexpr std::string_view THEME =
    "<a:theme xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='Theme'><a:themeElements>"
    "<a:clrScheme name='Scheme'><a:dk1><a:sysClr val='windowText' lastClr='000000'/></a:dk1>"
    "<a:lt1><a:sysClr val='window' lastClr='FFFFFF'/></a:lt1><a:dk2><a:srgbClr val='44546A'/></a:dk2>"
    "<a:lt2><a:srgbClr val='E7E6E6'/></a:lt2><a:accent1><a:srgbClr val='4472C4'/></a:accent1>"
    "<a:accent2><a:srgbClr val='ED7D31'/></a:accent2><a:accent3><a:srgbClr val='A5A5A5'/></a:accent3>"
    "<a:accent4><a:srgbClr val='FFC000'/></a:accent4><a:accent5><a:srgbClr val='5B9BD5'/></a:accent5>"
    "<a:accent6><a:srgbClr val='70AD47'/></a:accent6><a:hlink><a:srgbClr val='0563C1'/></a:hlink>"
    "<a:folHlink><a:srgbClr val='954F72'/></a:folHlink></a:clrScheme>"
    "<a:fontScheme name='Fonts'><a:majorFont><a:latin typeface='Calibri Light'/><a:ea typeface=''/>"
    "<a:cs typeface=''/></a:majorFont><a:minorFont><a:latin typeface='Calibri'/><a:ea typeface=''/>"
    "<a:cs typeface=''/></a:minorFont></a:fontScheme>"
    "<a:fmtScheme name='Formats'><a:fillStyleLst><a:solidFill><a:schemeClr val='phClr'/></a:solidFill>"
    "<a:solidFill><a:schemeClr val='phClr'><a:tint val='50000'/></a:schemeClr></a:solidFill>"
    "<a:solidFill><a:schemeClr val='phClr'/></a:solidFill></a:fillStyleLst>"
    "<a:lnStyleLst><a:ln w='6350'><a:solidFill><a:schemeClr val='phClr'/></a:solidFill></a:ln>"
    "<a:ln w='12700'/><a:ln w='19050'/></a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/>"
    "</a:effectStyle></a:effectStyleLst><a:bgFillStyleLst><a:solidFill><a:schemeClr val='phClr'/></a:solidFill>"
    "<a:solidFill/><a:solidFill/></a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";

// evenAndOddHeaders is what brings the even footer of the last section into use; without it that
// reference has no effect. The default tab stop of 708 twips is about 1.25 cm.
constexpr std::string_view SETTINGS =
    "<w:settings xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
    "<w:zoom w:percent='100'/><w:defaultTabStop w:val='708'/><w:evenAndOddHeaders/>"
    "<w:characterSpacingControl w:val='doNotCompress'/><w:compat><w:compatSetting w:name='compatibilityMode'"
    " w:uri='http://schemas.microsoft.com/office/word' w:val='15'/></w:compat></w:settings>";

// Created and modified differ in both day and time, so exchanging them would show in a result.
constexpr std::string_view CORE_PROPERTIES =
    "<cp:coreProperties xmlns:cp='http://schemas.openxmlformats.org/package/2006/metadata/core-properties'"
    " xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:dcterms='http://purl.org/dc/terms/'"
    " xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><dc:title>Every feature</dc:title>"
    "<dc:subject>Tests</dc:subject><dc:creator>Writer</dc:creator><cp:keywords>one, two</cp:keywords>"
    "<dcterms:created xsi:type='dcterms:W3CDTF'>2024-03-01T10:20:30Z</dcterms:created>"
    "<dcterms:modified xsi:type='dcterms:W3CDTF'>2024-03-02T11:00:00Z</dcterms:modified></cp:coreProperties>";

// Adjacent literals join with nothing between them, so the hyperlink base is one unbroken address
// although it spans two source lines.
constexpr std::string_view APP_PROPERTIES =
    "<Properties xmlns='http://schemas.openxmlformats.org/officeDocument/2006/extended-properties'>"
    "<Application>Writer</Application><AppVersion>16.0000</AppVersion><HyperlinkBase>http://example.org/"
    "</HyperlinkBase></Properties>";

// Starts with a space because Story puts it straight after the element name. Each prefix used in
// the body, header and footer fragments has to be declared here, since the fragments declare none
// themselves; an undeclared prefix would make the part invalid for a namespace-aware parser.
constexpr std::string_view STORY_NAMESPACES =
    " xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:w10='urn:schemas-microsoft-com:office:word'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
    " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'";

// The root is written into both the opening and the closing tag, so it has to be a bare qualified
// name without attributes. No XML declaration is written; XML then defaults to UTF-8.
std::string Story(std::string_view root, std::string_view content) {
    return "<" + std::string(root) + std::string(STORY_NAMESPACES) + ">" + std::string(content) + "</" +
           std::string(root) + ">";
}

// The page number is a simple field with a stored result of 1. The second paragraph holds a text
// box, so a reader meets a story nested within a header and not just within the body.
constexpr std::string_view HEADER =
    "<w:p><w:pPr><w:pStyle w:val='Normal'/><w:jc w:val='right'/></w:pPr><w:r><w:t>Head </w:t></w:r>"
    "<w:fldSimple w:instr=' PAGE '><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>"
    "<w:p><w:r><w:drawing><wp:inline><wp:extent cx='1828800' cy='457200'/><wp:docPr id='20' name='Box'/>"
    "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><wps:wsp>"
    "<wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1828800' cy='457200'/></a:xfrm>"
    "<a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:rPr><w:i/></w:rPr>"
    "<w:t>Header box</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>"
    "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";

// The two field notations stand side by side: PAGE is spread over runs with begin, separate and
// end marks, NUMPAGES is a single fldSimple. The doubled backslash is one backslash in the XML.
constexpr std::string_view FOOTER =
    "<w:p><w:r><w:t xml:space='preserve'>Page </w:t></w:r><w:r><w:fldChar w:fldCharType='begin'/></w:r>"
    "<w:r><w:instrText> PAGE \\* MERGEFORMAT </w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/>"
    "</w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r><w:r><w:t> of </w:t></w:r>"
    "<w:fldSimple w:instr=' NUMPAGES '><w:r><w:t>2</w:t></w:r></w:fldSimple></w:p>";

constexpr std::string_view EVEN_FOOTER = "<w:p><w:r><w:t>Even footer</w:t></w:r></w:p>";

// The URI tells a reader which element to expect inside graphicData, so each has its partner:
// pic:pic for the picture, wps:wsp for the shape and wpg:wgp for the group. Callers of Inline and
// Anchored have to pass a matching pair.
constexpr std::string_view PICTURE_URI = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view SHAPE_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view GROUP_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";

// Lengths are in EMU, 914400 to the inch: "1828800" is two inches wide and the fixed height of
// 457200 is half an inch. Only the horizontal offset and the width vary.
std::string Transform(std::string_view x, std::string_view cx) {
    return "<a:xfrm><a:off x='" + std::string(x) + "' y='0'/><a:ext cx='" + std::string(cx) +
           "' cy='457200'/></a:xfrm>";
}

// The relationship id is fixed, so pictures made here share one image, and the part that holds the
// markup needs a relationship named rIdPic. The transform is inserted as given and the empty
// fillRect stretches the image over the whole frame.
std::string Picture(int id, std::string_view xfrm) {
    const std::string number = std::to_string(id);
    return "<pic:pic><pic:nvPicPr><pic:cNvPr id='" + number + "' name='Picture " + number +
           "'/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed='rIdPic'/><a:stretch><a:fillRect/>"
           "</a:stretch></pic:blipFill><pic:spPr>" +
           std::string(xfrm) + "<a:prstGeom prst='rect'/></pic:spPr></pic:pic>";
}

std::string Graphic(std::string_view uri, std::string_view content) {
    return "<a:graphic><a:graphicData uri='" + std::string(uri) + "'>" + std::string(content) +
           "</a:graphicData></a:graphic>";
}

// Body passes 1 to 4 and the header's box has 20, so these ids stay distinct across the package. A
// further drawing needs an unused number.
std::string DocPr(int id) {
    return "<wp:docPr id='" + std::to_string(id) + "' name='Drawing " + std::to_string(id) + "'/>";
}

// The extent is fixed at one inch by half an inch, so the content's own transform should be
// "914400" wide to agree with it, as the call in Body has it.
std::string Inline(int id, std::string_view uri, std::string_view content) {
    return "<w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/>" + DocPr(id) + Graphic(uri, content) +
           "</wp:inline></w:drawing></w:r>";
}

// Leaves the run, drawing and anchor elements open for Anchored to close. It stops after the
// wrapping because the schema wants docPr and the graphic next. With the simplePos attribute at 0
// the position comes from positionH and positionV: 635000 EMU at 12700 to the point is 50 pt from
// the column. The extent matches the "1828800" width of the content that Body anchors.
constexpr std::string_view ANCHOR_START =
    "<w:r><w:drawing><wp:anchor distT='0' distB='0' distL='114300' distR='114300' simplePos='0'"
    " relativeHeight='2' behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
    "<wp:positionH relativeFrom='column'><wp:posOffset>635000</wp:posOffset></wp:positionH>"
    "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
    "<wp:extent cx='1828800' cy='457200'/><wp:wrapSquare wrapText='bothSides'/>";

std::string Anchored(int id, std::string_view uri, std::string_view content) {
    return std::string(ANCHOR_START) + DocPr(id) + Graphic(uri, content) + "</wp:anchor></w:drawing></w:r>";
}

// The second paragraph in the box uses list 1 at level 0, the same list as "First item" in the
// body, so the list definitions are needed inside the box as well. The fill is a literal colour,
// while the outline, 12700 EMU or 1 pt wide, goes through the theme and is then shaded to 50
// percent.
std::string ShapeWithText() {
    return "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr>" + Transform("0", "1828800") +
           "<a:prstGeom prst='roundRect'/><a:solidFill><a:srgbClr val='FFFF00'/></a:solidFill>"
           "<a:ln w='12700'><a:solidFill><a:schemeClr val='accent1'><a:shade val='50000'/></a:schemeClr>"
           "</a:solidFill></a:ln></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:rPr><w:b/></w:rPr>"
           "<w:t>Shape text</w:t></w:r></w:p><w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/>"
           "</w:numPr></w:pPr><w:r><w:t>Boxed item</w:t></w:r></w:p></w:txbxContent></wps:txbx>"
           "<wps:bodyPr/></wps:wsp>";
}

// The child offset and extent equal the group's own, so child coordinates map one to one: the
// ellipse covers 0 to 914400, the left half, and the picture the right half from 914400 on.
// Changing one pair alone would move or scale both members.
std::string Group() {
    return "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1828800'"
           " cy='457200'/><a:chOff x='0' y='0'/><a:chExt cx='1828800' cy='457200'/></a:xfrm></wpg:grpSpPr>"
           "<wps:wsp><wps:cNvPr id='31' name='Member'/><wps:cNvSpPr/><wps:spPr>" +
           Transform("0", "914400") +
           "<a:prstGeom prst='ellipse'/><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill></wps:spPr>"
           "<wps:bodyPr/></wps:wsp>" +
           Picture(32, Transform("914400", "914400")) + "</wpg:wgp>";
}

// Two runs for use inside an open paragraph, with geometry given as CSS lengths in the style
// attribute. The rectangle has a wrap element and a z-index; the second shape has neither but
// holds text.
constexpr std::string_view VML_SHAPES =
    "<w:r><w:pict><v:rect style='position:absolute;margin-left:10pt;margin-top:20pt;width:100pt;height:50pt;"
    "z-index:3' fillcolor='#00FF00' strokecolor='#0000FF' strokeweight='2pt'><w10:wrap type='square'/></v:rect>"
    "</w:pict></w:r><w:r><w:pict><v:shape style='position:absolute;margin-left:36pt;margin-top:18pt;"
    "width:200pt;height:90pt' fillcolor='#FFFF00'><v:textbox><w:txbxContent><w:p><w:r><w:t>VML box</w:t>"
    "</w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";

// ShapeID has to repeat the id of the v:shape, which ties the object to its preview. rIdPic names
// that preview image and rIdOle the object's data. The original size of 1440 by 720 twips equals
// the 72 by 36 pt in the style, at 20 twips to the point.
constexpr std::string_view OLE_OBJECT =
    "<w:r><w:object w:dxaOrig='1440' w:dyaOrig='720'><v:shape id='_x0000_i1025' style='width:72pt;height:36pt'"
    " o:ole=''><v:imagedata r:id='rIdPic'/></v:shape><o:OLEObject Type='Embed' ProgID='Qv.Sheet.1'"
    " ShapeID='_x0000_i1025' DrawAspect='Content' ObjectID='_1' r:id='rIdOle'/></w:object></w:r>";

// The first control wraps a whole paragraph, so this text has to be appended between paragraphs;
// the other two sit among the runs of one. The drop-down shows the display text "Yes", whose value
// is "y". The stored date 2024-03-01 in the format dd.MM.yyyy gives the shown 01.03.2024.
constexpr std::string_view CONTROLS =
    "<w:sdt><w:sdtPr><w:alias w:val='Client'/><w:tag w:val='client'/><w:id w:val='7'/><w:text/></w:sdtPr>"
    "<w:sdtContent><w:p><w:r><w:t>Block control</w:t></w:r></w:p></w:sdtContent></w:sdt>"
    "<w:p><w:r><w:t>Choose </w:t></w:r><w:sdt><w:sdtPr><w:id w:val='8'/><w:dropDownList>"
    "<w:listItem w:displayText='Yes' w:value='y'/><w:listItem w:displayText='No' w:value='n'/></w:dropDownList>"
    "</w:sdtPr><w:sdtContent><w:r><w:t>Yes</w:t></w:r></w:sdtContent></w:sdt><w:r><w:t> </w:t></w:r>"
    "<w:sdt><w:sdtPr><w:id w:val='9'/><w:date w:fullDate='2024-03-01T00:00:00Z'><w:dateFormat"
    " w:val='dd.MM.yyyy'/></w:date></w:sdtPr><w:sdtContent><w:r><w:t>01.03.2024</w:t></w:r></w:sdtContent>"
    "</w:sdt></w:p>";

// The check box and the drop-down go from instruction to end mark without a separate mark or
// result, so their state is found solely in ffData; the text field has a result as well. The
// drop-down's result counts from zero, so 1 selects "Two". Bookmark id 1 keeps clear of id 0,
// which Intro has in Body.
constexpr std::string_view FORM_FIELDS =
    "<w:p><w:bookmarkStart w:id='1' w:name='Check1'/><w:r><w:fldChar w:fldCharType='begin'><w:ffData>"
    "<w:name w:val='Check1'/><w:enabled/><w:checkBox><w:sizeAuto/><w:default w:val='1'/></w:checkBox></w:ffData>"
    "</w:fldChar></w:r><w:r><w:instrText> FORMCHECKBOX </w:instrText></w:r><w:r><w:fldChar"
    " w:fldCharType='end'/></w:r><w:bookmarkEnd w:id='1'/><w:r><w:fldChar w:fldCharType='begin'><w:ffData>"
    "<w:name w:val='Text1'/><w:enabled/><w:statusText w:type='text' w:val='Your name'/><w:textInput>"
    "<w:default w:val='Name'/><w:maxLength w:val='20'/></w:textInput></w:ffData></w:fldChar></w:r>"
    "<w:r><w:instrText> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>"
    "<w:r><w:t>Name</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r><w:r><w:fldChar"
    " w:fldCharType='begin'><w:ffData><w:name w:val='Drop1'/><w:enabled/><w:ddList><w:result w:val='1'/>"
    "<w:listEntry w:val='One'/><w:listEntry w:val='Two'/></w:ddList></w:ffData></w:fldChar></w:r>"
    "<w:r><w:instrText> FORMDROPDOWN </w:instrText></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>";

// Two grid columns of 3000 make up the width of 6000. The first row spans both columns, and the
// first cell of the third row continues the vertical merge begun in the second. The nested table
// is followed by an empty paragraph because a cell has to end with one.
constexpr std::string_view TABLE =
    "<w:tbl><w:tblPr><w:tblStyle w:val='TableNormal'/><w:tblW w:w='6000' w:type='dxa'/><w:tblBorders>"
    "<w:top w:val='single' w:sz='4' w:space='0' w:color='000000'/><w:insideH w:val='single' w:sz='4'"
    " w:space='0' w:color='auto'/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w='3000'/>"
    "<w:gridCol w:w='3000'/></w:tblGrid>"
    "<w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:gridSpan w:val='2'/><w:shd w:val='clear'"
    " w:color='auto' w:fill='D9D9D9'/></w:tcPr><w:p><w:r><w:t>Wide</w:t></w:r></w:p></w:tc></w:tr>"
    "<w:tr><w:tc><w:tcPr><w:vMerge w:val='restart'/></w:tcPr><w:p><w:r><w:t>A</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>B</w:t></w:r></w:p></w:tc></w:tr>"
    "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc><w:tc><w:tbl><w:tblGrid><w:gridCol w:w='1500'/>"
    "</w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Nested</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr>"
    "</w:tbl>";

// Section properties inside a paragraph close the section with that paragraph, so these portrait,
// two-column settings apply to everything before it in the body.
constexpr std::string_view FIRST_SECTION =
    "<w:p><w:pPr><w:sectPr><w:footerReference w:type='default' r:id='rIdF'/><w:pgSz w:w='11906' w:h='16838'/>"
    "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440' w:header='708' w:footer='708'"
    " w:gutter='0'/><w:cols w:num='2' w:space='708'/></w:sectPr></w:pPr><w:r><w:t>End of the first section"
    "</w:t></w:r></w:p>";

// Governs what follows FIRST_SECTION. Width and height are exchanged as well as orient being set,
// because orient does not turn the page dimensions by itself. titlePg asks for a separate first
// page, for which neither section names a header or footer.
constexpr std::string_view LAST_SECTION =
    "<w:sectPr><w:headerReference w:type='default' r:id='rIdH'/><w:footerReference w:type='default'"
    " r:id='rIdF'/><w:footerReference w:type='even' r:id='rIdE'/><w:type w:val='nextPage'/>"
    "<w:pgSz w:w='16838' w:h='11906' w:orient='landscape'/><w:pgMar w:top='1134' w:right='1134'"
    " w:bottom='1134' w:left='1134' w:header='567' w:footer='567' w:gutter='0'/><w:pgNumType w:start='3'/>"
    "<w:cols w:space='708'/><w:titlePg/></w:sectPr>";

// Returns the children of w:body without that element, which FeaturePackage adds. The bookmark
// Intro in the heading is the target of both the REF field and the later anchor link, so its name
// has to stay the same in all three places. The list paragraphs go from list 1 to list 2 and back,
// which interleaves two lists over one abstract definition.
std::string Body() {
    std::string body =
        "<w:p><w:pPr><w:pStyle w:val='Heading1'/></w:pPr><w:bookmarkStart w:id='0' w:name='Intro'/>"
        "<w:r><w:t>Heading</w:t></w:r><w:bookmarkEnd w:id='0'/></w:p>"
        "<w:p><w:pPr><w:pStyle w:val='ListParagraph'/><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr>"
        "</w:pPr><w:r><w:rPr><w:i/><w:color w:val='FF0000'/><w:lang w:val='de-DE'/></w:rPr>"
        "<w:t>First item</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:numPr><w:ilvl w:val='1'/><w:numId w:val='2'/></w:numPr><w:jc w:val='center'/></w:pPr>"
        "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText> REF Intro \\h </w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>Heading</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>"
        "<w:p><w:pPr><w:numPr><w:ilvl w:val='2'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:rPr>"
        "<w:rFonts w:ascii='Courier New' w:hAnsi='Courier New'/><w:u w:val='double'/><w:highlight"
        " w:val='yellow'/></w:rPr><w:t>Bullet</w:t></w:r><w:r><w:rPr><w:vertAlign w:val='superscript'/></w:rPr>"
        "<w:t>2</w:t></w:r><w:r><w:sym w:font='Symbol' w:char='F0B7'/></w:r></w:p>";
    body.append(TABLE);
    // Links come in three forms: a relationship id, a bookmark anchor and a HYPERLINK field. The
    // escaped double quotes are legal in the instruction attribute because it is delimited by
    // single quotes.
    body.append(
        "<w:p><w:hyperlink r:id='rIdL' w:history='1'><w:r><w:rPr><w:rStyle w:val='Hyperlink'/></w:rPr>"
        "<w:t>a link</w:t></w:r></w:hyperlink><w:r><w:t xml:space='preserve'> and </w:t></w:r>"
        "<w:hyperlink w:anchor='Intro'><w:r><w:t>back</w:t></w:r></w:hyperlink><w:r><w:tab/><w:t>tab</w:t>"
        "<w:br/></w:r><w:fldSimple w:instr=' HYPERLINK \"http://example.org/field\" '><w:r><w:t>field link"
        "</w:t></w:r></w:fldSimple><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText"
        " xml:space='preserve'> DATE \\@ \"dd.MM.yyyy\" </w:instrText></w:r><w:r><w:fldChar"
        " w:fldCharType='separate'/></w:r><w:r><w:t>01.03.2024</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/>"
        "</w:r></w:p>");
    body.append(FORM_FIELDS);
    body.append(CONTROLS);
    // This paragraph stays open while the drawings, which are runs, are appended; the closing tag
    // comes with the opening of the next paragraph.
    body.append("<w:p><w:r><w:t>Pictures </w:t></w:r>");
    body.append(Inline(1, PICTURE_URI, Picture(1, Transform("0", "914400"))));
    body.append(Anchored(2, PICTURE_URI, Picture(2, Transform("0", "1828800"))));
    body.append("</w:p><w:p>");
    // Shape and group are anchored in the same paragraph as the VML shapes that follow, so
    // DrawingML and VML floating objects share one anchor paragraph.
    body.append(Anchored(3, SHAPE_URI, ShapeWithText()));
    body.append(Anchored(4, GROUP_URI, Group()));
    body.append(VML_SHAPES);
    body.append("<w:r><w:t>Shapes</w:t></w:r></w:p><w:p><w:r><w:t>An object </w:t></w:r>");
    body.append(OLE_OBJECT);
    body.append("</w:p>");
    body.append(FIRST_SECTION);
    body.append("<w:p><w:r><w:t>Landscape</w:t></w:r></w:p>");
    // The final section properties have to be the last child of the body, so new content belongs
    // before this line.
    return body.append(LAST_SECTION);
}

// AddPart takes a string view, so binary data travels as a string. The iterator pair keeps the
// full length, including zero bytes that would end a C string.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<uint8_t> PictureBytes() {
    // Three RGB pixels at 8 bits a channel make 9 bytes a row, hence two rows of nine values: red,
    // green, blue, then black, grey, white. Changing the width or height means changing the rows
    // with it.
    return EncodePng({3, 2, 8, PNG_COLOR_TYPE_RGB, {}, {{3780, 3780}}},
                     {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 0, 0, 128, 128, 128, 255, 255, 255}});
}

std::vector<uint8_t> EmbeddedObject() {
    // The stream name is split into two literals because a hex escape takes as many hex digits as
    // follow: written in one piece, the 'C' of "CompObj" would become part of the escape. The
    // program id repeats the ProgID in OLE_OBJECT.
    return BuildCompoundFile({{u"\x0001"
                               u"CompObj",
                               CompObjStream("Sheet", "Qv.Sheet.1")},
                              {u"Contents", std::vector<uint8_t>(700, 0x5A)}})
        .bytes;
}

}  // namespace

FH_HOST_SETTINGS FeatureSettings(const std::vector<uint8_t>& package) {
    // Value initialisation zeroes the fields that are not set below. The length comes from the
    // package passed in, so the settings fit that package and not another one.
    FH_HOST_SETTINGS settings{};
    settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK | QV_OPT_BOOKMARK_RANGES | QV_OPT_HOST_FIELDS |
                       QV_OPT_HOST_HYPERLINKS;
    settings.memory_length = static_cast<uint32_t>(package.size());
    return settings;
}

// AddDocumentPart writes an Override, while the image and the object go in through AddPart and get
// their types from the png and bin Defaults. Relationship ids are scoped to their source part, so
// the document and the header can each have an rIdPic. The hyperlink is External because its
// target is an address and not a part. Core properties pass a whole type URI, since theirs lies
// outside the prefix that TransitionalRelationship adds.
std::vector<uint8_t> FeaturePackage() {
    // The calls return references to a temporary builder that lives until the end of this
    // statement, so Build has to be part of the same chain; its result is an independent vector.
    return CDocxBuilder::WithDocument(Story("w:document", "<w:body>" + Body() + "</w:body>"))
        .AddDocumentPart("styles.xml", CT_STYLES, "styles", "rIdS", STYLES)
        .AddDefault("png", CT_PNG)
        .AddDefault("bin", CT_OLE_OBJECT)
        .AddDocumentPart("numbering.xml", CT_NUMBERING, "numbering", "rIdN", NUMBERING)
        .AddDocumentPart("fontTable.xml", CT_FONT_TABLE, "fontTable", "rIdT", FONT_TABLE)
        .AddDocumentPart("settings.xml", CT_SETTINGS, "settings", "rIdX", SETTINGS)
        .AddDocumentPart("theme/theme1.xml", CT_THEME, "theme", "rIdM", THEME)
        .AddDocumentPart("header1.xml", CT_HEADER, "header", "rIdH", Story("w:hdr", HEADER))
        .AddDocumentPart("footer1.xml", CT_FOOTER, "footer", "rIdF", Story("w:ftr", FOOTER))
        .AddDocumentPart("footer2.xml", CT_FOOTER, "footer", "rIdE", Story("w:ftr", EVEN_FOOTER))
        .AddPart("word/media/image1.png", Bytes(PictureBytes()))
        .AddRelationship("word/document.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png")
        .AddRelationship("word/header1.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png")
        .AddPart("word/embeddings/oleObject1.bin", Bytes(EmbeddedObject()))
        .AddRelationship("word/document.xml", "rIdOle", TransitionalRelationship("oleObject"),
                         "embeddings/oleObject1.bin")
        .AddRelationship("word/document.xml", "rIdL", TransitionalRelationship("hyperlink"), "http://example.org/",
                         "External")
        .AddPart("docProps/core.xml", CORE_PROPERTIES)
        .AddOverride("/docProps/core.xml", CT_CORE_PROPERTIES)
        .AddRelationship("", "rIdCore", REL_CORE_PROPERTIES, "docProps/core.xml")
        .AddPart("docProps/app.xml", APP_PROPERTIES)
        .AddOverride("/docProps/app.xml", CT_APP_PROPERTIES)
        .AddRelationship("", "rIdApp", TransitionalRelationship("extended-properties"), "docProps/app.xml")
        .Build();
}

}  // namespace flt::test
