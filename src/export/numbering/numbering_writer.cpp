/*
 * Writes the numbering part from the definitions and instances that a CListDefinitions holds,
 * changing neither. Write makes the root and passes each definition to WriteDefinition, which
 * builds the label texts of all levels at once and then writes level by level, and afterwards each
 * instance to WriteInstance. Instances point to definitions by their place in the vector, so the
 * ids written on both sides must come from the same 0-based index. Elements are added in the order
 * the WordprocessingML schema asks for; keep that order when adding one.
 */
#include "export/numbering/numbering_writer.h"

#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

constexpr std::array<Namespace, 1> NUMBERING_NAMESPACES = {Namespace::w};
constexpr char16_t PLACEHOLDER = u'%';
constexpr char16_t NUMBER_SEPARATOR = u'.';

// A kind outside the cases gets the format none, so its label shows no number, only the text
// around it.
vocab::NumberFormat FormatOf(ListKind kind) {
    switch (kind) {
    case LIST_BULLET: return vocab::NumberFormat::bullet;
    case LIST_DECIMAL: return vocab::NumberFormat::decimal;
    case LIST_LOWER_LETTER: return vocab::NumberFormat::lowerLetter;
    case LIST_UPPER_LETTER: return vocab::NumberFormat::upperLetter;
    case LIST_UPPER_ROMAN: return vocab::NumberFormat::upperRoman;
    case LIST_LOWER_ROMAN: return vocab::NumberFormat::lowerRoman;
    default: return vocab::NumberFormat::none;
    }
}

// Any other character after a label is written as a tab.
vocab::LevelSuffix SuffixOf(char16_t follower) {
    if (follower <= LABEL_FOLLOWER_NOTHING) return vocab::LevelSuffix::nothing;
    if (follower == LABEL_FOLLOWER_SPACE) return vocab::LevelSuffix::space;
    return vocab::LevelSuffix::tab;
}

// Index 2 with prefix "(" and suffix ")" gives "(%3)". The placeholder is a single digit, 1 to 9,
// which holds only while there are at most nine levels.
std::u16string OwnText(const ListLevel& level, size_t index) {
    std::u16string text = level.prefix;
    text += PLACEHOLDER;
    text += static_cast<char16_t>(u'1' + index);
    text += level.suffix;
    return text;
}

std::u16string_view OnOffName(bool on) { return vocab::NameOf(on ? vocab::OnOff::on : vocab::OnOff::off); }

std::u16string_view UnderlineName(const ListLevel& level) {
    // The words-only bit is tested before the double one, so a look with both is written as words.
    // Any other underline value becomes a single line.
    const uint8_t underline = level.look.underline;
    if (level.IsBullet() || underline == UNDERLINE_NONE) return vocab::NameOf(vocab::Underline::none);
    if ((underline & UNDERLINE_WORDS_ONLY) != 0) return vocab::NameOf(vocab::Underline::words);
    if ((underline & UNDERLINE_DOUBLE) != 0) return vocab::NameOf(vocab::Underline::double_);
    return vocab::NameOf(vocab::Underline::single);
}

// Which levels repeat the numbers above them. A level that no paragraph filled does so below a
// filled level that repeats them, since that level's text is made of the texts above it.
std::array<bool, LIST_LEVELS> RepeatingLevels(const ListDefinition& definition) {
    std::array<bool, LIST_LEVELS> repeating{};
    bool below = false;
    // Walks from the deepest level up, so that an unfilled level takes its answer from the nearest
    // filled level below it. With levels 0 and 3 filled and only 3 repeating, levels 1, 2 and 3
    // repeat, while 0 and 4 to 8 do not.
    for (size_t i = LIST_LEVELS; i-- > 0;) {
        const ListLevel& level = definition.levels[i];
        repeating[i] = level.filled ? level.repeatsHigher : below;
        if (level.filled) below = level.repeatsHigher;
    }
    return repeating;
}

}  // namespace

std::array<std::u16string, LIST_LEVELS> CNumberingWriter::BuildLevelTexts(const ListDefinition& definition) {
    std::array<std::u16string, LIST_LEVELS> texts;
    const std::array<bool, LIST_LEVELS> repeating = RepeatingLevels(definition);
    std::u16string higher;  // the numbered texts of the levels above, one after the other
    for (size_t i = 0; i < LIST_LEVELS; ++i) {
        const ListLevel& level = definition.levels[i];
        if (level.IsBullet()) {
            texts[i] = std::u16string(1, level.bullet);
            // Leaving the higher text alone lets a numbered level under a bullet still repeat the
            // numbers above that bullet.
            continue;
        }
        std::u16string own = OwnText(level, i);
        // A level that no paragraph filled stands for a number that the host joins to the
        // numbers above with a dot.
        if (repeating[i] && !level.filled && !higher.empty() && higher.back() != NUMBER_SEPARATOR) {
            own.insert(own.begin(), NUMBER_SEPARATOR);
        }
        texts[i] = repeating[i] ? higher + own : own;
        // A level that does not repeat also replaces the higher text, so deeper repeating levels
        // start from it and not from the levels further up.
        higher = texts[i];
    }
    return texts;
}

void CNumberingWriter::Write(CXmlDocument& part) const {
    part.CreateDocumentElement(Element::numbering, Namespace::w, NUMBERING_NAMESPACES);
    const auto& definitions = m_lists.Definitions();
    // The schema wants every w:abstractNum before the first w:num, so the two loops cannot be
    // merged.
    for (size_t n = 0; n < definitions.size(); ++n) WriteDefinition(part, definitions[n], n);
    const auto& instances = m_lists.Instances();
    // Instance ids start at 1 because a w:numId of 0 in a paragraph means no numbering.
    for (size_t m = 0; m < instances.size(); ++m) WriteInstance(part, instances[m], m + 1);
    part.Close();
}

void CNumberingWriter::WriteDefinition(CXmlNode& root, const ListDefinition& definition, size_t number) const {
    CXmlNode* abstractNum = root.AddChild(Element::abstractNum);
    SetW(*abstractNum, Attribute::abstractNumId, static_cast<int32_t>(number));
    const auto levels = definition.multilevel ? vocab::MultiLevelType::multilevel : vocab::MultiLevelType::singleLevel;
    AddValElement(*abstractNum, Element::multiLevelType, vocab::NameOf(levels)).Close();
    const std::array<std::u16string, LIST_LEVELS> texts = BuildLevelTexts(definition);
    const size_t written = definition.multilevel ? LIST_LEVELS : 1;
    for (size_t i = 0; i < written; ++i) WriteNumberingLevel(*abstractNum, definition.levels[i], i, texts[i]);
    abstractNum->Close();
}

void CNumberingWriter::WriteNumberingLevel(CXmlNode& parent, const ListLevel& level, size_t index,
                                           std::u16string_view text) const {
    CXmlNode* lvl = parent.AddChild(Element::lvl);
    SetW(*lvl, Attribute::ilvl, static_cast<int32_t>(index));
    // Bullets and unfilled levels start at 1, whatever their start field holds.
    const bool numbered = level.filled && !level.IsBullet();
    AddValElement(*lvl, Element::start, static_cast<int32_t>(numbered ? level.start : 1)).Close();
    AddValElement(*lvl, Element::numFmt, vocab::NameOf(FormatOf(level.kind))).Close();
    if (!level.styleId.empty()) AddValElement(*lvl, Element::pStyle, level.styleId).Close();
    const char16_t follower = level.filled ? level.follower : char16_t{LABEL_FOLLOWER_TAB};
    AddValElement(*lvl, Element::suff, vocab::NameOf(SuffixOf(follower))).Close();
    AddValElement(*lvl, Element::lvlText, text).Close();
    WriteLevelParagraph(*lvl, level);
    if (level.filled) WriteLevelRun(*lvl, level);
    lvl->Close();
}

void CNumberingWriter::WriteLevelParagraph(CXmlNode& lvl, const ListLevel& level) const {
    if (level.leftIndent == 0 && level.firstIndent == 0) return;
    CXmlNode* pPr = lvl.AddChild(Element::pPr);
    const bool hanging = level.firstIndent < 0;
    // The tab stop at the left indent makes the text after the label line up with the following
    // lines. A left indent of 720 and a first indent of -360 put the label at 360 and the text at
    // 720. With a space or nothing after the label no tab is needed.
    if (hanging && level.leftIndent != 0 && (!level.filled || level.follower == LABEL_FOLLOWER_TAB)) {
        CXmlNode* tab = pPr->AddChild(Element::tabs)->AddChild(Element::tab);
        SetW(*tab, Attribute::val, vocab::NameOf(vocab::TabJc::num));
        SetW(*tab, Attribute::pos, level.leftIndent);
        tab->Close();
    }
    CXmlNode* ind = pPr->AddChild(Element::ind);
    SetW(*ind, Attribute::left, level.leftIndent);
    if (hanging) {
        // w:hanging takes the size of the indent as a positive number, so -360 is written as 360.
        SetW(*ind, Attribute::hanging, -level.firstIndent);
    } else {
        SetW(*ind, Attribute::firstLine, level.firstIndent);
    }
    pPr->Close();
}

void CNumberingWriter::WriteLevelRun(CXmlNode& lvl, const ListLevel& level) const {
    const LabelLook& look = level.look;
    CXmlNode* rPr = lvl.AddChild(Element::rPr);
    const std::u16string_view face = m_fonts.GetFontName(look.font);
    if (!face.empty()) {
        CXmlNode* fonts = rPr->AddChild(Element::rFonts);
        SetW(*fonts, Attribute::hint, vocab::NameOf(vocab::Hint::default_));
        // The same face goes into all four slots, so the label's font does not depend on the
        // script of its characters.
        for (Attribute slot : {Attribute::ascii, Attribute::hAnsi, Attribute::eastAsia, Attribute::cs}) {
            SetW(*fonts, slot, face);
        }
        fonts->Close();
    }
    const bool bullet = level.IsBullet();
    // Off is written out too, since a property left out here would be taken from the paragraph
    // mark. Bullets keep bold but drop italic, strike and underline.
    AddValElement(*rPr, Element::b, OnOffName(look.bold)).Close();
    AddValElement(*rPr, Element::i, OnOffName(look.italic && !bullet)).Close();
    AddValElement(*rPr, Element::strike, OnOffName(look.strike && !bullet)).Close();
    AddValElement(*rPr, Element::color, FormatColor(look.textColor)).Close();
    AddValElement(*rPr, Element::position, 0).Close();
    if (look.halfPoints > 0) AddValElement(*rPr, Element::sz, look.halfPoints).Close();
    AddValElement(*rPr, Element::u, UnderlineName(level)).Close();
    WriteShading(*rPr, look.background);
    rPr->Close();
}

void CNumberingWriter::WriteInstance(CXmlNode& root, const ListInstance& instance, size_t number) {
    CXmlNode* num = root.AddChild(Element::num);
    SetW(*num, Attribute::numId, static_cast<int32_t>(number));
    AddValElement(*num, Element::abstractNumId, static_cast<int32_t>(instance.definition)).Close();
    for (size_t i = 0; i < LIST_LEVELS; ++i) {
        // Only levels with an override get an element; the others begin at the definition's
        // w:start. An override of 4 at index 1 makes the second level begin at 4 in this instance
        // alone.
        if (!instance.startOverrides[i].has_value()) continue;
        CXmlNode* lvlOverride = num->AddChild(Element::lvlOverride);
        SetW(*lvlOverride, Attribute::ilvl, static_cast<int32_t>(i));
        AddValElement(*lvlOverride, Element::startOverride, static_cast<int32_t>(*instance.startOverrides[i])).Close();
        lvlOverride->Close();
    }
    num->Close();
}

}  // namespace flt::exp
