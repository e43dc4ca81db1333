// The records of the host document format, version 1800, as they lie in a host document block.
//
// One definition serves the import, which writes them, and the export, which reads them. All
// integers are little-endian and unaligned; every struct is packed and its size asserted, so a
// record is read or written with one bounded copy. docs/host-format.md describes the block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flt {

inline constexpr uint16_t HOST_INTERFACE_VERSION = 1800;

// Characters of host text.
inline constexpr char16_t HOST_STORY_TERMINATOR = 0;
inline constexpr char16_t HOST_OBJECT_CHARACTER = 1;
inline constexpr char16_t HOST_PARAGRAPH_MARK = 10;
inline constexpr char16_t HOST_TAB = 9;
inline constexpr char16_t HOST_LINE_BREAK = 11;
inline constexpr char16_t HOST_PAGE_BREAK = 12;
inline constexpr char16_t HOST_COLUMN_BREAK = 14;
inline constexpr char16_t HOST_SOFT_HYPHEN_ALTERNATE = 30;  // shown as a soft hyphen too
inline constexpr char16_t HOST_SOFT_HYPHEN = 31;

// Colour markers in host records; everything else is a colour 0x00BBGGRR.
inline constexpr uint32_t HOST_COLOR_AUTOMATIC = 0x40000000;      // text and border colour
inline constexpr uint32_t HOST_COLOR_NO_BACKGROUND = 0x50000000;  // run and cell background
inline constexpr uint32_t HOST_COLOR_NO_PAGE_COLOR = 0x80000000;  // page and frame fill
inline constexpr uint32_t HOST_COLOR_UNSET = 0xFF000000;          // not set; a frame fill without colour

// High half of a text block's header word when the text is UTF-16.
inline constexpr uint32_t HOST_TEXT_UTF16 = 2;

// Most characters a text block may hold, terminator excluded: its positions are 16-bit and
// position n + 1 is the terminator.
inline constexpr uint32_t HOST_MAX_BLOCK_CHARACTERS = 65534;

// Which optional sections follow the fixed arrays of a text block (FH_COUNT_HEADER::flags), in
// the order they are written.
enum HostBlockSection : uint16_t {
    SECTION_CHAR_FORMAT_TAILS = 0x1,
    SECTION_CODE_PAGE = 0x2,
    SECTION_PARA_FORMAT_TAILS = 0x4,
    SECTION_RUN_TAILS = 0x8,
    SECTION_PARA_ENTRY_TAILS = 0x10,
    SECTION_EXTRA_TABLES = 0x20,
    SECTION_LONG_OBJECTS = 0x40,
    SECTION_SECTION_RANGES = 0x80,
    SECTION_STRING_LIST = 0x100,
    SECTION_OBJECT_NAMES = 0x200,
    SECTION_CELL_FORMAT_TAILS = 0x400,
    SECTION_TABLES = 0x800,
    SECTION_BOOKMARKS = 0x1000,
};

// The sections the import writes unless a story asks for more.
inline constexpr uint16_t HOST_DEFAULT_SECTIONS =
    SECTION_CHAR_FORMAT_TAILS | SECTION_RUN_TAILS | SECTION_PARA_ENTRY_TAILS;

#pragma pack(push, 1)

// The head of a host document block.
struct FH_RESULT_HEADER {
    uint16_t version;
    uint16_t textBlockCount;     // text blocks of the main story, at least 1
    uint32_t firstTextBlock;     // offset from the start of the block; the import writes 14
    uint16_t objectRecordCount;  // document-level object records; the import writes 0
    uint32_t firstObjectRecord;  // offset of the first of them; the import writes 0
};
static_assert(sizeof(FH_RESULT_HEADER) == 14);

// Follows the text of a text block and sizes the rest of it.
struct FH_COUNT_HEADER {
    uint32_t endOffset;            // bytes from the end of this field to the end of the block
    uint16_t runCount;             // c1, not 0
    uint16_t charFormatCount;      // c2, not 0
    uint16_t paraEntryCount;       // c3, not 0
    uint16_t paraFormatCount;      // c4, not 0
    uint16_t shortObjectCount;     // c5
    uint16_t inlineTableCount;     // c6; the import writes 0
    uint16_t cellFormatCount;      // c7
    uint16_t attributeEntryCount;  // c8
    uint16_t sections;             // HostBlockSection bits
};
static_assert(sizeof(FH_COUNT_HEADER) == 22);

// A run: its fixed part lies in the run array, its tail in SECTION_RUN_TAILS.
struct FH_RUN_FIXED {
    uint16_t charFormat;  // 1-based into the block's character formats
    uint16_t start;       // first text position, 1-based
    uint16_t length;      // 0 for an empty run that carries a key
    int16_t baseline;     // twips, positive raises; -960..960
    uint32_t color;       // HOST_COLOR_AUTOMATIC or a colour
    uint16_t key;         // field or hyperlink key, 0 = none
    uint8_t keyState;
    uint8_t keyKind;      // KEY_KIND_DROPPABLE marks a key whose empty run may go with the key
    uint32_t background;  // highlight, else shading; HOST_COLOR_NO_BACKGROUND = none
};
static_assert(sizeof(FH_RUN_FIXED) == 20);

inline constexpr uint8_t KEY_KIND_DROPPABLE = 4;

struct FH_RUN_TAIL {
    uint16_t style;   // host style number of the run's or paragraph's style, 0 = none
    uint8_t noProof;  // 1 for a run marked not to be proofed
    uint8_t reserved3;
    uint16_t language;  // locale identifier, 0 = none
    uint8_t reserved6[12];
};
static_assert(sizeof(FH_RUN_TAIL) == 18);

// FH_CHAR_FORMAT::weight.
inline constexpr int16_t FONT_WEIGHT_NORMAL = 400;
inline constexpr int16_t FONT_WEIGHT_BOLD = 700;
inline constexpr int16_t FONT_WEIGHT_MAX = 900;

// A character format; bytes 0-49 (a 16-bit font description) are the fixed part, the rest the
// tail in SECTION_CHAR_FORMAT_TAILS. Formats are pooled and compared byte for byte.
struct FH_CHAR_FORMAT {
    int16_t height;  // minus the size in twips
    int16_t width;
    int16_t escapement;
    int16_t orientation;
    int16_t weight;  // FONT_WEIGHT_BOLD or above is bold
    uint8_t italic;
    uint8_t underline;  // UnderlineCode
    uint8_t strikeOut;
    uint8_t charset;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char faceNameAnsi[32];   // ANSI code page, NUL-padded
    uint32_t fontValues[4];  // carried from the font record; the import writes 0
    char16_t faceName[32];   // UTF-16, NUL-padded
};
static_assert(sizeof(FH_CHAR_FORMAT) == 130);
inline constexpr size_t CHAR_FORMAT_FIXED_SIZE = offsetof(FH_CHAR_FORMAT, fontValues);
static_assert(CHAR_FORMAT_FIXED_SIZE == 50);
inline constexpr size_t CHAR_FORMAT_TAIL_SIZE = sizeof(FH_CHAR_FORMAT) - CHAR_FORMAT_FIXED_SIZE;

enum UnderlineCode : uint8_t {
    UNDERLINE_NONE = 0,
    UNDERLINE_SINGLE = 1,
    UNDERLINE_DOUBLE = 2,
    UNDERLINE_WORDS_ONLY = 0x4,
    UNDERLINE_WAVE = 8,
};

// A paragraph entry: fixed part in the entry array, tail in SECTION_PARA_ENTRY_TAILS.
struct FH_PARA_ENTRY_FIXED {
    uint16_t paraFormat;  // 1-based into the block's paragraph formats
    uint16_t start;
    uint16_t end;  // the paragraph mark
};
static_assert(sizeof(FH_PARA_ENTRY_FIXED) == 6);

struct FH_PARA_ENTRY_TAIL {
    uint16_t style;  // host style number, 0 = none
    uint8_t reserved2[16];
};
static_assert(sizeof(FH_PARA_ENTRY_TAIL) == 18);

struct FH_TAB_STOP {
    uint8_t kind;      // TabKind
    int16_t position;  // twips; TAB_POSITION_NONE ends the list unless the kind is TAB_RIGHT_EDGE
};
static_assert(sizeof(FH_TAB_STOP) == 3);

enum TabKind : uint8_t { TAB_LEFT = 1, TAB_RIGHT = 2, TAB_CENTER = 3, TAB_DECIMAL = 4, TAB_RIGHT_EDGE = 5 };
inline constexpr int16_t TAB_POSITION_NONE = 32767;
inline constexpr size_t HOST_TAB_STOPS = 14;

// A paragraph format; bytes 0-61 are the fixed part, the list data (62-93) the tail in
// SECTION_PARA_FORMAT_TAILS. Pooled and compared byte for byte.
struct FH_PARA_FORMAT {
    uint16_t flags;       // ParaFlag bits
    int16_t leftIndent;   // twips, 0 or more
    int16_t rightIndent;  // twips, 0 or more
    int16_t firstIndent;  // twips; negative hangs, never below minus the left indent
    int16_t spaceBefore;
    int16_t spaceAfter;
    uint16_t lineSpacing;    // percent, or with LINE_SPACING_TWIPS the low 15 bits in twips
    uint16_t borderFlags;    // ParaBorder bits
    uint16_t borderWidth;    // twips
    uint16_t borderSpacing;  // twips
    FH_TAB_STOP tabs[HOST_TAB_STOPS];
    // The list data.
    uint16_t listKind;      // ListKind
    uint16_t listLevel;     // level + 1 as the import writes it
    uint8_t labelFollower;  // LabelFollower: the character after the label
    uint16_t listFlags;     // ListFlag bits
    uint16_t startValue;
    char16_t prefixChar;
    char16_t suffixChar;
    uint8_t bulletCode;   // in the 8-bit font code, 0 = the default bullet
    int16_t bulletSize;   // twips
    uint16_t prefixName;  // name index of the prefix text
    uint16_t suffixName;  // name index of the suffix text
    char16_t bulletChar;
    uint16_t bulletFontName;  // name index of the bullet's face name
    uint8_t reserved86[8];
};
static_assert(sizeof(FH_PARA_FORMAT) == 94);
inline constexpr size_t PARA_FORMAT_FIXED_SIZE = offsetof(FH_PARA_FORMAT, listKind);
static_assert(PARA_FORMAT_FIXED_SIZE == 62);
inline constexpr size_t PARA_FORMAT_TAIL_SIZE = sizeof(FH_PARA_FORMAT) - PARA_FORMAT_FIXED_SIZE;
static_assert(offsetof(FH_PARA_FORMAT, listFlags) == 67 && offsetof(FH_PARA_FORMAT, prefixName) == 78);

enum ParaFlag : uint16_t {
    PARA_KEEP_LINES = 0x1,
    PARA_LINE_SPACING_EXACT = 0x2,
    PARA_KEEP_NEXT = 0x8,
    PARA_PAGE_BREAK_BEFORE = 0x10,
    PARA_WIDOW_CONTROL = 0x20,
    PARA_RIGHT_TO_LEFT = 0x100,
    PARA_JUSTIFY_KASHIDA = 0x200,
    PARA_ALIGN_MASK = 0xC000,
    PARA_ALIGN_LEFT = 0x0000,
    PARA_ALIGN_RIGHT = 0x4000,
    PARA_ALIGN_CENTER = 0x8000,
    PARA_ALIGN_JUSTIFY = 0xC000,
};

inline constexpr uint16_t LINE_SPACING_TWIPS = 0x8000;
inline constexpr uint16_t LINE_SPACING_SINGLE = 100;

enum ParaBorder : uint16_t {
    BORDER_LEFT = 0x1,
    BORDER_RIGHT = 0x2,
    BORDER_TOP = 0x4,
    BORDER_BOTTOM = 0x8,
    BORDER_SINGLE_LINE = 0x20,
    BORDER_DOUBLE_LINE = 0x40,
    BORDER_NONE_BETWEEN = 0x80,
};

enum ListKind : uint16_t {
    LIST_NONE = 1,
    LIST_BULLET = 2,
    LIST_DECIMAL = 3,
    LIST_LOWER_LETTER = 4,
    LIST_UPPER_LETTER = 5,
    LIST_UPPER_ROMAN = 6,
    LIST_LOWER_ROMAN = 7,
};

// The character after a list label; a code of LABEL_FOLLOWER_NOTHING or below means none.
enum LabelFollower : uint8_t { LABEL_FOLLOWER_NOTHING = 1, LABEL_FOLLOWER_TAB = 9, LABEL_FOLLOWER_SPACE = 32 };

// LIST_LEGAL_LEVELS: the label repeats the numbers of the higher levels; LIST_OWN_NUMBER_ONLY:
// it shows its own number alone; LIST_CONTINUE: it numbers on from the previous paragraph of
// its list and level.
enum ListFlag : uint16_t {
    LIST_RESTART = 0x1,
    LIST_CONTINUE = 0x2,
    LIST_OWN_NUMBER_ONLY = 0x4,
    LIST_LEGAL_LEVELS = 0x8
};

// The code-page record of a block of one-byte text (SECTION_CODE_PAGE).
struct FH_CODE_PAGE_RECORD {
    uint8_t reserved0[16];  // written 0, not read
    uint32_t codePage;      // 0 = the ANSI code page
};
static_assert(sizeof(FH_CODE_PAGE_RECORD) == 20);

// The head of a table in SECTION_TABLES; rows x cellsPerRow FH_CELL follow, row by row.
struct FH_TABLE_HEADER {
    uint16_t rows;
    uint16_t cellsPerRow;
    uint8_t reserved4[8];
};
static_assert(sizeof(FH_TABLE_HEADER) == 12);

struct FH_CELL {
    uint16_t start;
    uint16_t end;
    uint32_t left;        // twips
    uint32_t width;       // twips
    uint16_t cellFormat;  // 1-based into the block's cell formats
    uint16_t flags;       // CellFlag bits
    uint16_t reserved16;  // written 0; a reader copies it unchanged
};
static_assert(sizeof(FH_CELL) == 18);

enum CellFlag : uint16_t {
    CELL_COVERED_FROM_LEFT = 0x1,
    CELL_COVERED_FROM_ABOVE = 0x2,
    CELL_FOLLOWED_BY_COVERED = 0x4
};

// A cell format; sides in the order left, top, right, bottom. Bytes 0-27 are the fixed part,
// the rest the tail in SECTION_CELL_FORMAT_TAILS.
struct FH_CELL_FORMAT {
    int16_t borderWidth[4];  // twips, 0 = no border
    int16_t margin[4];       // twips; left and right net of their border width
    uint32_t shading;        // HOST_COLOR_NO_BACKGROUND = none
    uint8_t verticalAlign;   // CellAlign
    uint8_t rowOptions;      // RowOption bits
    int16_t rowHeight;       // twips, a minimum
    uint8_t reserved24[8];
    uint32_t borderColor[4];  // HOST_COLOR_AUTOMATIC also for a side without border
    uint8_t reserved48[32];
};
static_assert(sizeof(FH_CELL_FORMAT) == 80);
inline constexpr size_t CELL_FORMAT_FIXED_SIZE = offsetof(FH_CELL_FORMAT, reserved24) + 4;
static_assert(CELL_FORMAT_FIXED_SIZE == 28);
inline constexpr size_t CELL_FORMAT_TAIL_SIZE = sizeof(FH_CELL_FORMAT) - CELL_FORMAT_FIXED_SIZE;

enum CellAlign : uint8_t { CELL_ALIGN_TOP = 0, CELL_ALIGN_CENTER = 1, CELL_ALIGN_BOTTOM = 2 };
enum RowOption : uint8_t { ROW_CANT_SPLIT = 0x2, ROW_HEADER = 0x8 };

// The head of an attribute entry; dataLength bytes of data follow.
struct FH_ATTRIBUTE_ENTRY {
    uint16_t key;
    uint8_t type;  // AttributeType
    uint8_t reserved3[3];
    uint32_t value;
    uint32_t dataLength;
};
static_assert(sizeof(FH_ATTRIBUTE_ENTRY) == 14);

enum AttributeType : uint8_t {
    ATTRIBUTE_PARAGRAPH = 0,
    ATTRIBUTE_PAGE_NUMBER = 3,  // a page-number field; value: host page-number style << 16 | start number
    ATTRIBUTE_NAME = 4,
};

// The value of a page-number field: the host's page-number style in the high word, the start
// number in the low one.
inline constexpr uint32_t PAGE_STYLE_SHIFT = 16;
inline constexpr uint32_t PAGE_START_MASK = 0xFFFF;

enum HostPageStyle : uint16_t {
    PAGE_STYLE_ARABIC = 3,
    PAGE_STYLE_LOWER_LETTER = 4,
    PAGE_STYLE_UPPER_LETTER = 5,
    PAGE_STYLE_UPPER_ROMAN = 6,
    PAGE_STYLE_LOWER_ROMAN = 7,
};

// One per short-form object record of a block, in SECTION_OBJECT_NAMES.
struct FH_OBJECT_ENTRY {
    uint8_t reserved0[8];
    uint16_t name;          // into the block string list, 0 = none
    uint16_t transparency;  // 0 opaque .. 255
    uint8_t reserved12[30];
};
static_assert(sizeof(FH_OBJECT_ENTRY) == 42);

// The header of an object record placed inline as a character (the c5 records of a block).
struct FH_SHORT_OBJECT_HEADER {
    uint32_t kind;  // HOST_OBJECT_KIND in the low 16 bits
    uint16_t flags;
    uint16_t scaleX;  // percent
    uint16_t scaleY;
    uint16_t width;  // twips
    uint16_t height;
    uint16_t reserved14;
    uint32_t payloadLength;
};
static_assert(sizeof(FH_SHORT_OBJECT_HEADER) == 20);

// Indexes of FH_LONG_OBJECT_HEADER::wrapDistance.
enum WrapSide : uint8_t {
    WRAP_SIDE_LEFT = 0,
    WRAP_SIDE_TOP = 1,
    WRAP_SIDE_RIGHT = 2,
    WRAP_SIDE_BOTTOM = 3,
    WRAP_SIDES = 4
};

// The header of a floating object record (SECTION_LONG_OBJECTS).
struct FH_LONG_OBJECT_HEADER {
    uint32_t reserved0;
    uint16_t kind;
    uint16_t wrap;
    uint16_t anchor;  // text position of the anchoring character in the block
    int32_t x;        // twips, less the left wrap distance
    int32_t y;        // twips, less the top wrap distance
    int32_t width;
    int32_t height;
    uint16_t scaleX;  // percent
    uint16_t scaleY;
    uint16_t flags;
    uint16_t wrapDistance[WRAP_SIDES];  // twips, by WrapSide
    uint8_t reserved40[4];
    uint16_t name;  // into the block string list, 0 = none
    int32_t zOrder;
    uint16_t transparency;  // 0 opaque .. 255
    uint8_t reserved52[4];
    uint32_t payloadLength;
};
static_assert(sizeof(FH_LONG_OBJECT_HEADER) == 60);
static_assert(offsetof(FH_LONG_OBJECT_HEADER, name) == 44 && offsetof(FH_LONG_OBJECT_HEADER, payloadLength) == 56);

// Which positions of a main-story block belong to which section format.
struct FH_SECTION_RANGE {
    uint16_t sectionFormat;  // 1-based into the section-format records
    uint16_t start;
    uint16_t end;
    uint8_t reserved6[16];
};
static_assert(sizeof(FH_SECTION_RANGE) == 22);

// A bookmark range, in the document data or in a header's or footer's SECTION_BOOKMARKS.
struct FH_BOOKMARK {
    uint32_t first;
    uint32_t last;
    uint16_t kind;     // the import writes BOOKMARK_KIND_RANGE
    uint32_t value10;  // the import writes 255
    uint8_t value14;   // the import writes 60
    uint8_t reserved15[4];
    uint16_t name;  // 1-based into the string list of the record that holds it
    uint8_t reserved21[16];
};
static_assert(sizeof(FH_BOOKMARK) == 37);

inline constexpr uint16_t BOOKMARK_KIND_RANGE = 2;
inline constexpr uint32_t BOOKMARK_VALUE_10 = 255;
inline constexpr uint8_t BOOKMARK_VALUE_14 = 60;

// The document-data record in the document tail (and in a text frame's object record), preceded
// by its u32 size. Title, location, style sheet, string list and bookmarks follow in that order.
struct FH_DOC_DATA {
    uint16_t headerSize;  // DOC_DATA_HEADER_SIZE
    uint16_t reserved2;
    uint32_t pageWidth;  // twips
    uint32_t pageHeight;
    uint16_t marginLeft;  // twips; in a frame's record the text insets
    uint16_t marginTop;
    uint16_t marginRight;
    uint16_t marginBottom;
    uint32_t pageColor;  // HOST_COLOR_NO_PAGE_COLOR = none; a frame's fill
    uint32_t reserved24;
    uint16_t titleSize;     // bytes, terminator included, 0 = no title
    uint16_t locationSize;  // bytes, terminator included, 0 = none
    uint16_t styleCount;
    uint16_t borderWidth;  // a stroked frame's line width; 0 in the document's own record
    uint16_t stringCount;
    uint32_t stringBytes;
    uint16_t bookmarkCount;
    uint32_t reserved44;
};
static_assert(sizeof(FH_DOC_DATA) == 48);
inline constexpr uint16_t DOC_DATA_HEADER_SIZE = 48;

// One host style of the style sheet; the UTF-16 name (nameSize bytes) follows.
struct FH_STYLE_ENTRY {
    uint32_t entrySize;  // sizeof(FH_STYLE_ENTRY) + nameSize
    uint16_t kind;       // StyleKind
    uint8_t hasLevel;    // 1 when level is set
    uint8_t reserved7;
    int16_t basedOn;  // host style number; below 1 = the first style
    FH_CHAR_FORMAT charFormat;
    int16_t baseline;
    uint32_t textColor;
    uint32_t background;
    FH_PARA_FORMAT paraFormat;
    int16_t next;           // host style number of the next style, 0 = the style itself
    uint16_t nameSize;      // bytes, terminator included
    uint32_t propertyMask;  // which character properties a character style sets
    uint8_t reserved252[4];
    uint32_t level;
    uint8_t values260[12];
    uint16_t value272;
};
static_assert(sizeof(FH_STYLE_ENTRY) == 274);
static_assert(offsetof(FH_STYLE_ENTRY, paraFormat) == 150 && offsetof(FH_STYLE_ENTRY, next) == 244);

enum StyleKind : uint16_t { STYLE_OTHER = 0, STYLE_PARAGRAPH = 1, STYLE_CHARACTER = 2 };

// The character properties a character style names itself (its property mask); its entry keeps
// only those.
enum StyleProperty : uint32_t {
    STYLE_SETS_FONT = 0x1,
    STYLE_SETS_SIZE = 0x2,
    STYLE_SETS_BOLD = 0x4,
    STYLE_SETS_ITALIC = 0x8,
    STYLE_SETS_UNDERLINE = 0x10,
    STYLE_SETS_STRIKE = 0x20,
    STYLE_SETS_POSITION = 0x40,
    STYLE_SETS_COLOR = 0x80,
    STYLE_SETS_BACKGROUND = 0x100,
    STYLE_SETS_ALL = 0x1FF,
};

// The fixed part of a section-format record in the document tail.
struct FH_SECTION_FORMAT {
    uint32_t totalSize;  // the next record begins there
    uint32_t fixedSize;  // SECTION_FORMAT_FIXED_SIZE; a reader copies at most that much
    uint16_t presence;   // SectionPresence bits
    uint32_t reserved10;
    int16_t headerDistance;       // twips, with the default and even headers
    int16_t firstHeaderDistance;  // twips, when only a first-page header exists
    int16_t footerDistance;
    int16_t firstFooterDistance;
    uint32_t pageWidth;  // 0 = the document's
    uint32_t pageHeight;
    int16_t marginLeft;  // negative = the document's
    int16_t marginTop;
    int16_t marginRight;
    int16_t marginBottom;
    uint32_t flags;              // SectionFlag bits
    uint16_t linkDefaultHeader;  // 0 = own story, n = the story of section n
    uint16_t linkFirstHeader;
    uint16_t linkDefaultFooter;
    uint16_t linkFirstFooter;
};
static_assert(sizeof(FH_SECTION_FORMAT) == 50);
inline constexpr uint32_t SECTION_FORMAT_FIXED_SIZE = sizeof(FH_SECTION_FORMAT);

enum SectionPresence : uint16_t {
    PRESENT_DEFAULT_HEADER = 0x1,
    PRESENT_FIRST_HEADER = 0x2,
    PRESENT_DEFAULT_FOOTER = 0x4,
    PRESENT_FIRST_FOOTER = 0x8,
    OBJECTS_EVEN_HEADER = 0x10,
    OBJECTS_EVEN_FOOTER = 0x20,
    PRESENT_EVEN_HEADER = 0x80,
    OBJECTS_DEFAULT_HEADER = 0x100,
    OBJECTS_FIRST_HEADER = 0x200,
    OBJECTS_DEFAULT_FOOTER = 0x400,
    OBJECTS_FIRST_FOOTER = 0x800,
    PRESENT_COLUMN_WIDTHS = 0x1000,
    PRESENT_COLUMN_SPACES = 0x2000,
    PRESENT_PAGE_BORDER = 0x4000,
    PRESENT_EVEN_FOOTER = 0x8000,
};

enum SectionFlag : uint32_t {
    SECTION_INHERIT_DEFAULT_HEADER = 0x10000,
    SECTION_INHERIT_FIRST_HEADER = 0x20000,
    SECTION_INHERIT_DEFAULT_FOOTER = 0x40000,
    SECTION_INHERIT_FIRST_FOOTER = 0x80000,
    SECTION_INHERIT_EVEN_HEADER = 0x100000,
    SECTION_INHERIT_EVEN_FOOTER = 0x200000,
    SECTION_EQUAL_COLUMNS = 0x20,
    SECTION_SAME_PAGE = 0x100,
    SECTION_NEW_PAGE = 0x200,
    SECTION_RESTART_NUMBERING = 0x400,
    SECTION_CONTINUE_NUMBERING = 0x800,
    SECTION_LANDSCAPE = 0x40000000,
    SECTION_PORTRAIT = 0x80000000,
};

struct FH_COLUMN_BLOCK {
    uint16_t count;
    uint16_t separator;  // COLUMN_SEPARATOR_LINE when a line is drawn between columns
    uint8_t reserved4[4];
    uint32_t space;  // twips, for columns of equal width
    uint8_t reserved12[16];
};
static_assert(sizeof(FH_COLUMN_BLOCK) == 28);
inline constexpr uint16_t COLUMN_SEPARATOR_LINE = 15;

struct FH_PAGE_BORDER {
    uint16_t size;      // sizeof(FH_PAGE_BORDER)
    uint16_t width[4];  // left, top, right, bottom, twips
    uint16_t spacing[4];
    uint32_t color[4];
    uint32_t flags;  // PageBorderFlag bits
    uint8_t reserved38[6];
};
static_assert(sizeof(FH_PAGE_BORDER) == 44);

enum PageBorderFlag : uint32_t {
    PAGE_BORDER_FROM_TEXT = 0x1,
    PAGE_BORDER_AROUND_HEADER = 0x2,
    PAGE_BORDER_AROUND_FOOTER = 0x4,
    PAGE_BORDER_FIRST_PAGE = 0x8,
    PAGE_BORDER_NOT_FIRST_PAGE = 0x10,
};

#pragma pack(pop)

}  // namespace flt
