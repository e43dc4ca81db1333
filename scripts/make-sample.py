#!/usr/bin/env python3
"""Writes examples/sample.docx: a small document that shows what the filter carries.

Run it again after changing the content below; the package is committed beside it.
"""
import sys
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
CT = "http://schemas.openxmlformats.org/package/2006/content-types"
WML = "application/vnd.openxmlformats-officedocument.wordprocessingml."


def para(text, style=None, bold=False):
    ppr = f'<w:pPr><w:pStyle w:val="{style}"/></w:pPr>' if style else ""
    rpr = "<w:rPr><w:b/></w:rPr>" if bold else ""
    return f'<w:p>{ppr}<w:r>{rpr}<w:t xml:space="preserve">{text}</w:t></w:r></w:p>'


def run(text, props=""):
    rpr = f"<w:rPr>{props}</w:rPr>" if props else ""
    return f'<w:r>{rpr}<w:t xml:space="preserve">{text}</w:t></w:r>'


def list_item(text, num_id, level=0):
    return (f'<w:p><w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="{level}"/>'
            f'<w:numId w:val="{num_id}"/></w:numPr></w:pPr>{run(text)}</w:p>')


def cell(text, width, fill=None, span=1, bold=False):
    shading = f'<w:shd w:val="clear" w:color="auto" w:fill="{fill}"/>' if fill else ""
    grid_span = f'<w:gridSpan w:val="{span}"/>' if span > 1 else ""
    return (f'<w:tc><w:tcPr><w:tcW w:w="{width}" w:type="dxa"/>{grid_span}{shading}</w:tcPr>'
            f'<w:p>{run(text, "<w:b/>" if bold else "")}</w:p></w:tc>')


def table():
    border = '<w:{0} w:val="single" w:sz="4" w:space="0" w:color="4F81BD"/>'
    borders = "".join(border.format(side) for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    rows = [
        cell("Part", 3000, "DBE5F1", bold=True) + cell("Carried", 3000, "DBE5F1", bold=True)
        + cell("Notes", 3000, "DBE5F1", bold=True),
        cell("Tables", 3000) + cell("yes", 3000) + cell("grid, borders, shading, merges", 3000),
        cell("A cell spanning two columns", 6000, span=2) + cell("and one more", 3000),
    ]
    return (f'<w:tbl><w:tblPr><w:tblW w:w="9000" w:type="dxa"/><w:tblBorders>{borders}</w:tblBorders>'
            '</w:tblPr><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/>'
            '</w:tblGrid>' + "".join(f"<w:tr>{r}</w:tr>" for r in rows) + '</w:tbl>')


def section_break(header_rel, footer_rel):
    return (f'<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="{header_rel}"/>'
            f'<w:footerReference w:type="default" r:id="{footer_rel}"/>'
            '<w:pgSz w:w="11906" w:h="16838"/>'
            '<w:pgMar w:top="1417" w:right="1417" w:bottom="1134" w:left="1417" w:header="708" '
            'w:footer="708" w:gutter="0"/></w:sectPr></w:pPr></w:p>')


BODY = "".join([
    para("A sample document", "Title"),
    para("What the filter carries", "Heading1"),
    para("Paragraphs and runs keep their text, "
         "whatever the script: Ελληνικά, Русский, 日本語, עברית, العربية."),
    para("A bold sentence stands in a run of its own.", bold=True),
    '<w:p>' + run("Runs may be ") + run("italic", "<w:i/>") + run(", ") + run("coloured", '<w:color w:val="C0504D"/>')
    + run(", ") + run("underlined", '<w:u w:val="single"/>') + run(" or ")
    + run("larger", '<w:sz w:val="32"/>') + run(", and a ")
    + '<w:hyperlink r:id="rIdLink">' + run("hyperlink", '<w:rStyle w:val="Hyperlink"/>') + '</w:hyperlink>'
    + run(" leads out of the document.") + '</w:p>',
    list_item("Lists keep their labels,", 1),
    list_item("their levels", 1),
    list_item("and their numbering.", 1, 1),
    list_item("A numbered list counts", 2),
    list_item("from one.", 2),
    table(),
    section_break("rIdHeader1", "rIdFooter1"),
    para("A second section", "Heading1"),
    para("It starts on a new page in landscape, with headers and footers of its own."),
])

DOCUMENT = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{BODY}'
            '<w:sectPr><w:headerReference w:type="default" r:id="rIdHeader2"/>'
            '<w:footerReference w:type="default" r:id="rIdFooter2"/>'
            '<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>'
            '<w:pgMar w:top="1134" w:right="1417" w:bottom="1134" w:left="1417" w:header="708" '
            'w:footer="708" w:gutter="0"/></w:sectPr></w:body></w:document>')


def story(root, text):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:{root} xmlns:w="{W}">{para(text)}</w:{root}>')


STYLES = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles xmlns:w="{W}">'
          '<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" '
          'w:eastAsia="Arial" w:cs="Arial"/></w:rPr></w:rPrDefault></w:docDefaults>'
          '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
          '<w:rPr><w:sz w:val="22"/></w:rPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/>'
          '<w:basedOn w:val="Normal"/><w:rPr><w:sz w:val="56"/></w:rPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/>'
          '<w:basedOn w:val="Normal"/><w:pPr><w:keepNext/><w:spacing w:before="240"/></w:pPr>'
          '<w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="ListParagraph"><w:name w:val="List Paragraph"/>'
          '<w:basedOn w:val="Normal"/><w:pPr><w:ind w:left="720"/></w:pPr></w:style>'
          '<w:style w:type="character" w:styleId="Hyperlink"><w:name w:val="Hyperlink"/>'
          '<w:rPr><w:color w:val="0000FF"/><w:u w:val="single"/></w:rPr></w:style></w:styles>')


def level(index, kind, text, font=None):
    rpr = f'<w:rPr><w:rFonts w:ascii="{font}" w:hAnsi="{font}"/></w:rPr>' if font else ""
    indent = 720 * (index + 1)
    return (f'<w:lvl w:ilvl="{index}"><w:start w:val="1"/><w:numFmt w:val="{kind}"/>'
            f'<w:lvlText w:val="{text}"/><w:lvlJc w:val="left"/>'
            f'<w:pPr><w:ind w:left="{indent}" w:hanging="360"/></w:pPr>{rpr}</w:lvl>')


NUMBERING = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:numbering xmlns:w="{W}">'
             '<w:abstractNum w:abstractNumId="0">' + level(0, "bullet", "\u2022", "Symbol")
             + level(1, "bullet", "o", "Courier New") + '</w:abstractNum>'
             '<w:abstractNum w:abstractNumId="1">' + level(0, "decimal", "%1.") + level(1, "lowerLetter", "%2)")
             + '</w:abstractNum>'
             '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>'
             '<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num></w:numbering>')

CORE = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        '<dc:title>A sample document</dc:title><dc:creator>qv_dox</dc:creator>'
        '<dcterms:created xsi:type="dcterms:W3CDTF">2026-01-01T00:00:00Z</dcterms:created>'
        '</cp:coreProperties>')

PARTS = {
    "word/document.xml": ("document.main+xml", DOCUMENT),
    "word/styles.xml": ("styles+xml", STYLES),
    "word/numbering.xml": ("numbering+xml", NUMBERING),
    "word/header1.xml": ("header+xml", story("hdr", "Header of the first section")),
    "word/footer1.xml": ("footer+xml", story("ftr", "Footer of the first section")),
    "word/header2.xml": ("header+xml", story("hdr", "Header of the second section")),
    "word/footer2.xml": ("footer+xml", story("ftr", "Footer of the second section")),
}

DOC_RELS = [("rIdStyles", "styles", "styles.xml"), ("rIdNumbering", "numbering", "numbering.xml"),
            ("rIdHeader1", "header", "header1.xml"), ("rIdFooter1", "footer", "footer1.xml"),
            ("rIdHeader2", "header", "header2.xml"), ("rIdFooter2", "footer", "footer2.xml")]


def rels(entries, links=()):
    body = "".join(f'<Relationship Id="{i}" Type="{REL}{t}" Target="{target}"/>' for i, t, target in entries)
    body += "".join(f'<Relationship Id="{i}" Type="{REL}hyperlink" Target="{url}" TargetMode="External"/>'
                    for i, url in links)
    return f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG_RELS}">{body}</Relationships>'


def content_types():
    overrides = "".join(f'<Override PartName="/{name}" ContentType="{WML}{kind}"/>' for name, (kind, _) in PARTS.items())
    overrides += ('<Override PartName="/docProps/core.xml" '
                  'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>')
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Types xmlns="{CT}">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            f'<Default Extension="xml" ContentType="application/xml"/>{overrides}</Types>')


def main(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", content_types())
        z.writestr("_rels/.rels", rels([
            ("rId1", "officeDocument", "word/document.xml"),
            ("rId2", "metadata/core-properties", "docProps/core.xml")]).replace(
            f"{REL}metadata/core-properties", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"))
        z.writestr("word/_rels/document.xml.rels", rels(DOC_RELS, [("rIdLink", "https://example.com/")]))
        z.writestr("docProps/core.xml", CORE)
        for name, (_, xml) in PARTS.items():
            z.writestr(name, xml)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "examples/sample.docx")
