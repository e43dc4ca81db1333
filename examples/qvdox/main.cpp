// qvdox: a minimal host of the qv_dox filter, written on the public header alone.
//
// It does what a word processor does around the three entry points: it reads a file into a
// movable global memory block, hands it over with a settings record, takes the block that comes
// back, and frees every block it owns. Files are read and written whole; the filter itself is
// given memory, never a file handle.
#include <qv_dox/filter.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "host_block.h"

namespace {

namespace fs = std::filesystem;
using qvdox::CHostBlock;
using qvdox::CLockedBytes;

// Lies outside the filter's result codes, which this program also returns as its exit status.
constexpr int EXIT_BAD_USAGE = 64;
// HELP prints this sum and lists its parts, so the two must be changed together.
constexpr uint32_t DEFAULT_OPTIONS =
    QV_OPT_TITLE_BLOCK | QV_OPT_HOST_HYPERLINKS | QV_OPT_HOST_FIELDS | QV_OPT_PROPERTY_BLOCK | QV_OPT_BOOKMARK_RANGES;
// Export settings that leave a page value to the document.
constexpr uint32_t DOCUMENT_PAGE_SIZE = 0;
constexpr int16_t DOCUMENT_MARGIN = -1;
constexpr uint32_t DOCUMENT_PAGE_COLOR = 0x80000000u;
// Eight hexadecimal digits fill 32 bits exactly, so the shifts in ParseOptions cannot push a digit
// out.
constexpr size_t MAX_OPTION_DIGITS = 8;

// The text repeats what the code decides elsewhere: the commands in COMMANDS, the default options,
// and the result codes that become exit statuses. A change to any of them needs a change here.
constexpr const char* HELP = R"(qvdox: converts between DOCX packages and host document blocks with the qv_dox filter.

usage:
  qvdox import  [--options HEX] IN.docx OUT.qvd   DOCX package to host document block
  qvdox export  [--options HEX] IN.qvd  OUT.docx  host document block to DOCX package
  qvdox convert [--options HEX] IN.docx OUT.docx  both, one after the other
  qvdox info                                      the filter's capabilities (GetFilterInfo)
  qvdox --help                                    this text

import    Calls QV_Import on the package and writes the host document block it returns to
          OUT.qvd, byte for byte.
export    Calls QV_Export on a host document block and writes the package to OUT.docx. Page
          size, margins and page colour are taken from the document.
convert   Imports, then exports the result with the same settings record, so that the page
          values, the title block and the property block that the import hands back travel
          into the export as a host would pass them.
info      Prints the record GetFilterInfo fills in: the host-format versions and the
          capability values.

--options HEX   the option bits of the settings record, in hexadecimal (0x may lead).
                The default is 0x6080480, the sum of:
                  0x80       title block: the import hands out the title, the export reads it
                  0x400      hyperlinks become host hyperlinks
                  0x80000    fields listed by the host stay host fields
                  0x2000000  property block: created, modified, creator, subject,
                             application and keywords travel with the document
                  0x4000000  bookmark ranges are kept
                Further bits: 0x10000 leaves embedded OLE objects out.

Output is written to a temporary file beside OUT and renamed over it once complete: after a
failure there is no new output file, and an existing one is left as it was.

exit status:
  0   done
  1   the input is not usable: not a DOCX package, or a host block with a bad header
  2   the input is malformed: XML that is not well-formed, or inconsistent host data
  3   out of memory
  4   the input cannot be read: a missing file, a failed read, a part that cannot be extracted
  5   the output cannot be written
  9   the filter failed otherwise
  10  the host-format version is not supported
  64  bad usage
)";

enum class Command { import_document, export_document, convert, info, help };

struct CCommandLine {
    // Help is the default, so ParseCommandLine can return early without a problem and main then
    // prints the help text.
    Command command = Command::help;
    uint32_t options = DEFAULT_OPTIONS;
    fs::path input;
    fs::path output;
};

struct CCommandName {
    std::string_view name;
    Command command;
    // The exact number of paths the command takes. It has to be 0 or 2, because ParseCommandLine
    // reads two paths whenever it is not 0.
    size_t files;
};

// The word help is absent because ParseCommandLine deals with it before it searches this table.
constexpr CCommandName COMMANDS[] = {
    {"import", Command::import_document, 2},
    {"export", Command::export_document, 2},
    {"convert", Command::convert, 2},
    {"info", Command::info, 0},
};

// What each result code means to the user.
const char* MeaningOf(uint16_t code) {
    // The phrases are worded to follow a file name and a colon, as Fail prints them.
    switch (code) {
    case QV_ERR_BAD_PARAMETER: return "not usable: not a DOCX package, or a host block with a bad header";
    case QV_ERR_BAD_HOST_DATA: return "malformed: XML that is not well-formed, or inconsistent host data";
    case QV_ERR_OUT_OF_MEMORY: return "not enough memory to convert it";
    case QV_ERR_READ: return "cannot be read: a failed read, or a part that cannot be extracted";
    case QV_ERR_WRITE: return "the result cannot be written";
    case QV_ERR_GENERIC: return "the filter failed to convert it";
    case QV_ERR_INTERFACE_VERSION: return "its host-format version is not supported";
    default: return "the filter failed with an unknown result code";
    }
}

// Returns the code it was given, so that a caller can report and return in one statement.
int Fail(const fs::path& file, const std::string& what, int code) {
    std::fprintf(stderr, "qvdox: %s: %s\n", file.string().c_str(), what.c_str());
    return code;
}

int FailFilter(const CCommandLine& line, uint16_t code) {
    // A write error concerns the output file; all other codes are reported against the input.
    const fs::path& file = code == QV_ERR_WRITE ? line.output : line.input;
    // The filter's code becomes the exit status unchanged, even one that MeaningOf does not know.
    return Fail(file, std::string(MeaningOf(code)) + " (result code " + std::to_string(code) + ")", code);
}

int FailUsage(const std::string& problem) {
    std::fprintf(stderr, "qvdox: %s (qvdox --help explains the commands)\n", problem.c_str());
    return EXIT_BAD_USAGE;
}

// Gives 0 to 15, as 'c' gives 'c' - 'a' + 10 = 12, and no value for any other character.
std::optional<uint32_t> HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return static_cast<uint32_t>(digit - '0');
    if (digit >= 'a' && digit <= 'f') return static_cast<uint32_t>(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F') return static_cast<uint32_t>(digit - 'A' + 10);
    return std::nullopt;
}

// Accepts one to eight hexadecimal digits after an optional 0x. No value means bad input, which
// keeps it distinct from a valid 0.
std::optional<uint32_t> ParseOptions(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // A bare "0x" is empty by now and is refused; nine digits are refused even when they begin
    // with zeros.
    if (text.empty() || text.size() > MAX_OPTION_DIGITS) return std::nullopt;
    uint32_t value = 0;
    for (const char digit : text) {
        const std::optional<uint32_t> digitValue = HexDigit(digit);
        if (!digitValue) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "480" goes through 0x4 and 0x48 to
        // 0x480.
        value = value << 4 | *digitValue;
    }
    return value;
}

// Fills line from the arguments; answers the problem in words, empty when there is none.
std::string ParseCommandLine(const std::vector<std::string_view>& arguments, CCommandLine& line) {
    if (arguments.empty()) return "no command given";
    if (arguments[0] == "help") return {};
    // Runs before the command is looked up, so a help flag in any position wins, even beside an
    // unknown command or missing files. It also has to come before line.command is set, since the
    // early return counts on the default.
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") return {};
    }
    const CCommandName* command = nullptr;
    for (const CCommandName& entry : COMMANDS) {
        if (entry.name == arguments[0]) command = &entry;
    }
    if (command == nullptr) return "unknown command '" + std::string(arguments[0]) + "'";
    line.command = command->command;

    std::vector<fs::path> files;
    // Options and paths may come in any order after the command, which has to be first.
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--options" || argument.starts_with("--options=")) {
            if (command->files == 0) return "info takes no options";
            // Leaves nothing for "--options HEX" and "=HEX" for "--options=HEX"; the two branches
            // below take the value from the next argument or from behind the sign.
            std::string_view value = argument.substr(std::strlen("--options"));
            if (value.empty()) {
                // The index moves on to the value, so the loop does not take it for a file. The
                // bound is tested before the argument is read.
                if (++i == arguments.size()) return "--options needs a hexadecimal value";
                value = arguments[i];
            } else {
                // "--options=" with nothing behind it leaves an empty value, which ParseOptions
                // refuses.
                value.remove_prefix(1);
            }
            const std::optional<uint32_t> options = ParseOptions(value);
            if (!options) return "'" + std::string(value) + "' is not a 32-bit hexadecimal value";
            // When the option is given more than once, the last one counts.
            line.options = *options;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return "unknown option '" + std::string(argument) + "'";
        } else {
            // A lone "-" also lands here and is treated as an ordinary file name.
            files.emplace_back(argument);
        }
    }
    // The count has to match exactly, so a third path is refused just like a missing second one.
    if (files.size() != command->files) {
        return std::string(command->name) +
               (command->files == 0 ? " takes no files" : " needs an input and an output file");
    }
    if (command->files != 0) {
        line.input = files[0];
        line.output = files[1];
    }
    return {};
}

// The settings record with the blocks that the import hands back into it, which this host owns.
class CHostSettings {
public:
    // Sets the page fields to the values that leave them to the document; the fields not named
    // here stay zero from the initializer of m_record.
    explicit CHostSettings(uint32_t options) {
        m_record.options = options;
        m_record.page_width = DOCUMENT_PAGE_SIZE;
        m_record.page_height = DOCUMENT_PAGE_SIZE;
        m_record.margin_left = m_record.margin_top = m_record.margin_right = m_record.margin_bottom = DOCUMENT_MARGIN;
        m_record.page_color = DOCUMENT_PAGE_COLOR;
    }
    // Frees the title and property blocks that an import left in the record. After an export alone
    // both are still null unless the filter set them.
    ~CHostSettings() {
        for (QV_HGLOBAL handed : {m_record.title, m_record.properties}) {
            if (handed != nullptr) qvdox::global::Free(handed);
        }
    }
    // A copy would hold the same handles and free them a second time.
    CHostSettings(const CHostSettings&) = delete;
    CHostSettings& operator=(const CHostSettings&) = delete;

    FH_HOST_SETTINGS* Record() { return &m_record; }

private:
    FH_HOST_SETTINGS m_record{};  // zero-filled, as the interface asks
};

uint16_t Import(const CHostBlock& package, CHostSettings& settings, CHostBlock& document) {
    // The cell works in both directions: it carries the host-format version in and, after success,
    // the handle of the new block out. After a failure it must not be taken for a handle, so
    // document then stays as it was.
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    const uint16_t code = QV_Import(package.Handle(), QV_NO_FILE, nullptr, &cell, settings.Record(), 0);
    // The cell holds a block only after success; the interface passes it as an integer.
    if (code == QV_OK) document = CHostBlock(reinterpret_cast<QV_HGLOBAL>(cell));  // NOLINT(performance-no-int-to-ptr)
    // Success without a block is turned into a failure, so callers may rely on QV_OK to mean that
    // document holds one.
    return code == QV_OK && document.IsEmpty() ? QV_ERR_GENERIC : code;
}

// The package length comes back in size, apart from the block, whose own size may be larger. As in
// Import, QV_OK is returned only with a block present.
uint16_t Export(const CHostBlock& document, CHostSettings& settings, CHostBlock& package, uint32_t& size) {
    QV_HGLOBAL handed = nullptr;
    const uint16_t code = QV_Export(document.Handle(), QV_NO_FILE, &handed, settings.Record(), &size);
    if (code == QV_OK) package = CHostBlock(handed);
    return code == QV_OK && package.IsEmpty() ? QV_ERR_GENERIC : code;
}

int ReadInput(const fs::path& path, CHostBlock& block) {
    const qvdox::CFileProblem problem = qvdox::ReadWholeFile(path, block);
    if (!problem) return QV_OK;
    // Running out of memory has its own exit code, apart from that of an unreadable file.
    return Fail(path, "cannot be read: " + problem.reason, problem.outOfMemory ? QV_ERR_OUT_OF_MEMORY : QV_ERR_READ);
}

int WriteOutput(const fs::path& path, const CHostBlock& block, size_t size) {
    // The size must not exceed the block, because the span handed to the writer is built from it.
    // RunImport passes the block's own size, and WritePackage checks the filter's figure first. A
    // size of 0 needs no lock and writes an empty file.
    const CLockedBytes bytes(block.Handle(), size);
    if (!bytes.IsUsable()) return Fail(path, "the result block cannot be locked", QV_ERR_GENERIC);
    const qvdox::CFileProblem problem = qvdox::WriteWholeFile(path, bytes.Bytes());
    return problem ? Fail(path, "cannot be written: " + problem.reason, QV_ERR_WRITE) : QV_OK;
}

// Reads the input package and imports it into `document`: QV_OK, or the exit code of the failure.
int ImportInput(const CCommandLine& line, CHostSettings& settings, CHostBlock& document) {
    // Local to this function, so the input block is freed before the caller goes on to write or
    // export the result.
    CHostBlock package;
    // The tests in these functions count on QV_OK being zero: any other code ends the command at
    // once.
    if (const int code = ReadInput(line.input, package)) return code;
    if (const uint16_t code = Import(package, settings, document)) return FailFilter(line, code);
    return QV_OK;
}

int RunImport(const CCommandLine& line) {
    // Needed even though only the document is written: the import may put a title and a property
    // block into the record, and this object frees them on return.
    CHostSettings settings(line.options);
    CHostBlock document;
    if (const int code = ImportInput(line, settings, document)) return code;
    // The import reports no length of its own, so the whole block is written.
    return WriteOutput(line.output, document, qvdox::global::Size(document.Handle()));
}

// The second half of both export and convert. The settings are passed in because convert has to
// hand over the very record that its import filled.
int WritePackage(const CCommandLine& line, const CHostBlock& document, CHostSettings& settings) {
    CHostBlock package;
    uint32_t size = 0;
    if (const uint16_t code = Export(document, settings, package, size)) return FailFilter(line, code);
    // Checked before the block is locked, because a larger figure would make the writer read past
    // the end of the block.
    if (size > qvdox::global::Size(package.Handle())) {
        return Fail(line.output, "the filter reported more bytes than its block holds", QV_ERR_GENERIC);
    }
    return WriteOutput(line.output, package, size);
}

int RunExport(const CCommandLine& line) {
    CHostBlock document;
    if (const int code = ReadInput(line.input, document)) return code;
    // A new record, so no title or property block goes into a plain export.
    CHostSettings settings(line.options);
    return WritePackage(line, document, settings);
}

int RunConvert(const CCommandLine& line) {
    // One record serves both calls, so the page values and blocks that the import leaves in it
    // reach the export. It is destroyed only after WritePackage has returned, which keeps those
    // blocks alive until then.
    CHostSettings settings(line.options);
    CHostBlock document;
    if (const int code = ImportInput(line, settings, document)) return code;
    return WritePackage(line, document, settings);
}

// Reads little-endian bytes at any alignment, highest byte first: 80 04 08 06 goes through 0x06,
// 0x0608 and 0x060804 to 0x06080480.
uint32_t ReadU32(const uint8_t* at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// The bytes are widened to int before the shift, so 34 12 gives 0x1234.
uint16_t ReadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

int RunInfo() {
    // The record's layout: u32 size, two u32 host-format versions, a u32 and five u16 values.
    constexpr uint32_t INFO_SIZE = 56;
    // The offsets follow from the field sizes: 4 for the size, 8 for the two versions and 4 for
    // the flags put the five values at 16. They end at 26, and the rest of the record is not
    // printed.
    constexpr size_t VERSIONS_AT = 4;
    constexpr size_t FLAGS_AT = 12;
    constexpr size_t VALUES_AT = 16;
    constexpr size_t VALUE_COUNT = 5;
    uint8_t block[INFO_SIZE] = {};
    // The size goes into the first field before the call. The rest of the block starts as zeros,
    // so a field that the filter leaves alone prints as 0.
    std::memcpy(block, &INFO_SIZE, sizeof INFO_SIZE);
    GetFilterInfo(block);
    // The size is read back from the record, so this shows what it holds after the call.
    std::printf("qv_dox filter (GetFilterInfo, %u bytes)\n", static_cast<unsigned>(ReadU32(block)));
    std::printf("  host-format versions  %u, %u\n", static_cast<unsigned>(ReadU32(block + VERSIONS_AT)),
                static_cast<unsigned>(ReadU32(block + VERSIONS_AT + sizeof(uint32_t))));
    std::printf("  capability values     %u", static_cast<unsigned>(ReadU32(block + FLAGS_AT)));
    for (size_t i = 0; i < VALUE_COUNT; ++i) {
        std::printf(", %u", static_cast<unsigned>(ReadU16(block + VALUES_AT + i * sizeof(uint16_t))));
    }
    std::printf("\n");
    return QV_OK;
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which outlives them; no argument is copied here.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CCommandLine line;
    // An empty problem means either a complete command or a request for help, and the switch tells
    // them apart.
    if (const std::string problem = ParseCommandLine(arguments, line); !problem.empty()) return FailUsage(problem);
    // There is no default case, so a compiler can warn when a new Command is not handled; the
    // return at the end covers values outside the enumeration.
    switch (line.command) {
    case Command::import_document: return RunImport(line);
    case Command::export_document: return RunExport(line);
    case Command::convert: return RunConvert(line);
    case Command::info: return RunInfo();
    case Command::help: std::fputs(HELP, stdout); return QV_OK;
    }
    return EXIT_BAD_USAGE;
}
