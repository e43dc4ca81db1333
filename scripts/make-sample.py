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
          '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
          '<w:rPr><w:sz w:val="22"/></w:rPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/>'
          '<w:basedOn w:val="Normal"/><w:rPr><w:sz w:val="56"/></w:rPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/>'
          '<w:basedOn w:val="Normal"/><w:pPr><w:keepNext/><w:spacing w:before="240"/></w:pPr>'
          '<w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style></w:styles>')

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
    "word/header1.xml": ("header+xml", story("hdr", "Header of the first section")),
    "word/footer1.xml": ("footer+xml", story("ftr", "Footer of the first section")),
    "word/header2.xml": ("header+xml", story("hdr", "Header of the second section")),
    "word/footer2.xml": ("footer+xml", story("ftr", "Footer of the second section")),
}

DOC_RELS = [("rIdStyles", "styles", "styles.xml"),
            ("rIdHeader1", "header", "header1.xml"), ("rIdFooter1", "footer", "footer1.xml"),
            ("rIdHeader2", "header", "header2.xml"), ("rIdFooter2", "footer", "footer2.xml")]


def rels(entries):
    body = "".join(f'<Relationship Id="{i}" Type="{REL}{t}" Target="{target}"/>' for i, t, target in entries)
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
        z.writestr("word/_rels/document.xml.rels", rels(DOC_RELS))
        z.writestr("docProps/core.xml", CORE)
        for name, (_, xml) in PARTS.items():
            z.writestr(name, xml)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "examples/sample.docx")
