/*
 * Checks which bits the attributes of a tblLook or cnfStyle element turn into. Each case names a
 * reader and one element; the test wraps the element in a root that binds the transitional
 * namespace to w and the strict one to s, parses it, and calls the reader from the parse callback,
 * because the readers take the attributes the engine holds at that moment.
 */
#include "import/tables/table_look.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/reader/reader_test_support.h"

namespace flt::imp {
namespace {

enum class Reader { tblLook, cnfStyle };

struct CLookCase {
    const char* name;
    Reader reader;
    std::string_view element;
    uint32_t expected;
};

void PrintTo(const CLookCase& row, std::ostream* out) { *out << row.name; }

uint32_t Read(xml::CSaxEngine& xml, Reader reader) {
    return reader == Reader::tblLook ? ReadTblLook(xml.Attributes()) : ReadCnfStyle(xml.Attributes());
}

class TableLookReaders : public ::testing::TestWithParam<CLookCase> {};

TEST_P(TableLookReaders, ReadTheirElementsBits) {
    xml::CSaxEngine xml;
    std::vector<uint32_t> seen;
    xml::test::CProbeReader reader(xml, [&](xml::CSaxEngine& engine) {
        // The root is depth 1, so depth 2 is the case's element. Collecting into a list makes a
        // missing or second call fail too.
        if (engine.Depth() == 2) seen.push_back(Read(engine, GetParam().reader));
    });
    reader.Parse(
        "<w:root xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
        " xmlns:s='http://purl.oclc.org/ooxml/wordprocessingml/main'>" +
        std::string(GetParam().element) + "</w:root>");
    EXPECT_EQ(seen, std::vector<uint32_t>{GetParam().expected});
}

// In TblLookFlags firstRow gives 0x20 and noVBand 0x400, while '0' and 'off' add nothing: 0x420. A
// cnfStyle value is binary with the highest of twelve bits first, so a leading 1 is 0x800.
const CLookCase LOOK_CASES[] = {
    {"TblLookVal", Reader::tblLook, "<w:tblLook w:val='04A0' w:noHBand='1'/>", 0x4A0},
    {"TblLookValReplacesEarlierFlags", Reader::tblLook, "<w:tblLook w:firstRow='1' w:val='0400'/>", 0x400},
    {"TblLookFlags", Reader::tblLook, "<w:tblLook w:firstRow='1' w:lastRow='0' w:firstColumn='off' w:noVBand='true'/>",
     0x420},
    {"TblLookUnparsableFlagIsOn", Reader::tblLook, "<w:tblLook w:noHBand='maybe'/>", 0x200},
    {"TblLookStrictHasFlagsOnly", Reader::tblLook, "<s:tblLook s:val='04A0' s:lastColumn='1'/>", 0x100},
    {"CnfStyleVal", Reader::cnfStyle, "<w:cnfStyle w:val='100000000000'/>", 0x800},
    {"CnfStyleShortValReadsNothing", Reader::cnfStyle, "<w:cnfStyle w:val='101'/>", 0},
    {"CnfStyleFlags", Reader::cnfStyle, "<w:cnfStyle w:oddHBand='1' w:lastRowLastColumn='on' w:firstRow='0'/>", 0x22},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableLookReaders, ::testing::ValuesIn(LOOK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flt::imp
