#!/usr/bin/python3
"""Validates every XML part of exported DOCX packages against the standard's schemas.

usage: check-schemas.py [--schemas FOLDER] PACKAGE...        (needs python3-lxml)
       check-schemas.py [--schemas FOLDER] --self-test  the check on small packages of known faults

A part is read as a consumer that knows only the schemas' namespaces reads it: markup
compatibility is applied first (ignorable namespaces dropped, one branch of each alternate
content kept), then the part's root names its schema. Parts whose root no schema describes
(custom XML data, extension parts) and the content of a graphic frame in such a namespace are
counted as unchecked, not as faults. Without the schemas folder beside this checkout the check
says so and succeeds.
"""
import concurrent.futures
import functools
import io
import pathlib
import sys
import zipfile

from lxml import etree

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SCHEMAS = ROOT.parent / "shared" / "schemas"
OPEN_XML = "http://schemas.openxmlformats.org/"
MC = OPEN_XML + "markup-compatibility/2006"
XML_NAMESPACE = "http://www.w3.org/XML/1998/namespace"
GRAPHIC_DATA = f"{{{OPEN_XML}drawingml/2006/main}}graphicData"
CONTENT_TYPES = "[Content_Types].xml"
# The schema file, without its suffix, that describes a part by the namespace of its root.
SCHEMA_OF_ROOT = {
    OPEN_XML + "wordprocessingml/2006/main": "word-parts",
    OPEN_XML + "package/2006/content-types": "opc-contentTypes",
    OPEN_XML + "package/2006/relationships": "opc-relationships",
    OPEN_XML + "package/2006/metadata/core-properties": "opc-coreProperties",
    OPEN_XML + "officeDocument/2006/extended-properties": "shared-documentPropertiesExtended",
    OPEN_XML + "officeDocument/2006/custom-properties": "shared-documentPropertiesCustom",
    OPEN_XML + "officeDocument/2006/customXml": "shared-customXmlDataProperties",
    OPEN_XML + "officeDocument/2006/bibliography": "shared-bibliography",
    OPEN_XML + "drawingml/2006/main": "dml-main",
    OPEN_XML + "drawingml/2006/chart": "dml-chart",
}
# Entities and DTDs are never resolved: the packages under test are outside bytes.
PARSER = etree.XMLParser(resolve_entities=False, no_network=True, load_dtd=False, huge_tree=True)
MAX_FAULTS_SHOWN = 20


def namespace(name):
    return name[1:name.index("}")] if name.startswith("{") else ""


@functools.cache
def schema(folder, name):
    return etree.XMLSchema(etree.parse(str(pathlib.Path(folder) / f"{name}.xsd")))


@functools.cache
def understood(folder):
    """The namespaces the schemas describe: what a strict consumer reads."""
    found = {XML_NAMESPACE}
    for path in pathlib.Path(folder).glob("*.xsd"):
        target = etree.parse(str(path)).getroot().get("targetNamespace")
        if target:
            found.add(target)
    return frozenset(found)


def prefixes(element, attribute):
    """The namespaces that an attribute lists by prefix; None for an unknown prefix."""
    return [element.nsmap.get(prefix) for prefix in element.get(attribute, "").split()]


def chosen_branch(block, known):
    for branch in block:
        if branch.tag == f"{{{MC}}}Choice" and all(uri in known for uri in prefixes(branch, "Requires")):
            return branch
        if branch.tag == f"{{{MC}}}Fallback":
            return branch
    return None


def apply_compatibility(element, known, ignorable=frozenset()):
    """Rewrites the tree below element as a consumer that understands only known sees it."""
    ignorable = ignorable | {uri for uri in prefixes(element, f"{{{MC}}}Ignorable") if uri and uri not in known}
    for name in [name for name in element.attrib if namespace(name) in ignorable or namespace(name) == MC]:
        del element.attrib[name]
    for child in list(element):
        if not isinstance(child.tag, str):
            element.remove(child)
        elif child.tag == f"{{{MC}}}AlternateContent":
            branch = chosen_branch(child, known)
            for kept in list(branch) if branch is not None else []:
                child.addprevious(kept)
            element.remove(child)
        elif namespace(child.tag) in ignorable:
            element.remove(child)
    for child in element:
        apply_compatibility(child, known, ignorable)


def drop_unknown_graphics(root, known):
    """Removes graphic frame content that no schema here describes; answers how much there was."""
    dropped = 0
    for frame in root.iter(GRAPHIC_DATA):
        for child in [c for c in frame if namespace(c.tag) not in known]:
            frame.remove(child)
            dropped += 1
    return dropped


def xml_parts(package):
    """The names of the parts that are XML by their content type or by their name."""
    types = etree.fromstring(package.read(CONTENT_TYPES), PARSER)
    by_extension = {t.get("Extension", "").lower(): t.get("ContentType", "") for t in types if t.get("Extension")}
    by_name = {t.get("PartName", "")[1:]: t.get("ContentType", "") for t in types if t.get("PartName")}
    for name in package.namelist():
        kind = by_name.get(name, by_extension.get(name.rpartition(".")[2].lower(), ""))
        if kind.endswith("xml") or name.endswith((".xml", ".rels")):
            yield name


def part_faults(folder, name, data, tally):
    try:
        root = etree.fromstring(data, PARSER)
    except etree.XMLSyntaxError as error:
        return [f"{name}: not well-formed: {error}"]
    if namespace(root.tag) not in SCHEMA_OF_ROOT:
        tally["unchecked parts"] += 1
        return []
    known = understood(folder)
    apply_compatibility(root, known)
    tally["unchecked graphics"] += drop_unknown_graphics(root, known)
    tally["parts"] += 1
    validator = schema(folder, SCHEMA_OF_ROOT[namespace(root.tag)])
    if validator.validate(root):
        return []
    return [f"{name}: line {error.line}: {error.message}" for error in validator.error_log]


def package_faults(folder, path):
    tally = {"parts": 0, "unchecked parts": 0, "unchecked graphics": 0}
    try:
        with zipfile.ZipFile(path) as package:
            found = [fault for name in xml_parts(package)
                     for fault in part_faults(folder, name, package.read(name), tally)]
    except (OSError, KeyError, zipfile.BadZipFile, etree.XMLSyntaxError) as error:
        found = [f"unreadable: {error}"]
    return found, tally


W_DECLARATIONS = (f'xmlns:w="{OPEN_XML}wordprocessingml/2006/main" xmlns:mc="{MC}" xmlns:x="urn:example:x"'
                  ' xmlns:y="urn:example:y" mc:Ignorable="x"')
# Body markup, and whether a reader that knows only the standard must find a fault in it.
SELF_TEST_CASES = (
    ("<w:p><w:r><w:t>text</w:t></w:r></w:p>", False),
    ("<w:p><w:unknown/></w:p>", True),
    ('<w:p x:mark="1"><x:extra/><w:r><w:t>text</w:t></w:r></w:p>', False),
    ('<w:p y:mark="1"/>', True),
    ('<mc:AlternateContent><mc:Choice Requires="y"><y:shape/></mc:Choice>'
     "<mc:Fallback><w:p/></mc:Fallback></mc:AlternateContent>", False),
    ('<mc:AlternateContent><mc:Choice Requires="w"><w:unknown/></mc:Choice>'
     "<mc:Fallback><w:p/></mc:Fallback></mc:AlternateContent>", True),
)


def sample_package(body):
    """A package of one document part whose body holds the markup."""
    main = f"{OPEN_XML}officeDocument/2006/relationships/officeDocument"
    parts = {
        CONTENT_TYPES: f'<Types xmlns="{OPEN_XML}package/2006/content-types">'
                       '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                       '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-'
                       'officedocument.wordprocessingml.document.main+xml"/></Types>',
        "_rels/.rels": f'<Relationships xmlns="{OPEN_XML}package/2006/relationships">'
                       f'<Relationship Id="rId1" Type="{main}" Target="word/document.xml"/></Relationships>',
        "word/document.xml": f"<w:document {W_DECLARATIONS}><w:body>{body}</w:body></w:document>",
    }
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as package:
        for name, text in parts.items():
            package.writestr(name, text)
    return data


def self_test(folder):
    wrong = 0
    for body, faulty in SELF_TEST_CASES:
        found, _ = package_faults(str(folder), sample_package(body))
        if bool(found) != faulty:
            wrong += 1
            print(f"schema check self-test: {body}: {'no fault found' if faulty else found}")
    print(f"schema check self-test: {len(SELF_TEST_CASES) - wrong} of {len(SELF_TEST_CASES)} cases right")
    return 1 if wrong else 0


def main(arguments):
    folder = DEFAULT_SCHEMAS
    if arguments[:1] == ["--schemas"]:
        folder, arguments = pathlib.Path(arguments[1]), arguments[2:]
    if not (folder / "wml.xsd").is_file():
        print(f"schema check: no schemas in {folder}; skipped")
        return 0
    if arguments == ["--self-test"]:
        return self_test(folder)
    totals = dict.fromkeys(("parts", "unchecked parts", "unchecked graphics"), 0)
    failed = 0
    with concurrent.futures.ProcessPoolExecutor() as pool:
        results = pool.map(functools.partial(package_faults, str(folder)), arguments, chunksize=4)
        for path, (found, tally) in zip(arguments, results):
            failed += bool(found)
            for fault in list(dict.fromkeys(found))[:MAX_FAULTS_SHOWN]:
                print(f"{path}: {fault}")
            for key, count in tally.items():
                totals[key] += count
    print(f"schema check: {len(arguments) - failed} of {len(arguments)} packages valid; {totals['parts']} parts"
          f" validated, {totals['unchecked parts']} parts and {totals['unchecked graphics']} graphics without a schema")
    return 1 if failed or not arguments else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) if sys.argv[1:] else __doc__)
