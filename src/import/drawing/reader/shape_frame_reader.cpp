/*
 * Reads the parts of a shape that surround its text and geometry: text body properties, lock flags
 * and connector end points. Nearly everything is in attributes, so the methods mostly loop over
 * them and write straight into the record they are given. Only the text body has children to read,
 * and m_body carries that record to their handler, so it must stay alive until the element ends.
 * What happens to an invalid value differs by field: it may give the default, a fixed value or no
 * change.
 */
#include "import/drawing/reader/shape_frame_reader.h"

#include <algorithm>
#include <optional>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

// The upper limit for numCol; a larger count is treated as invalid and not reduced to this limit.
constexpr int32_t MAX_TEXT_COLUMNS = 16;

// Insets below 0 are 0.
void ReadInset(std::u16string_view text, int32_t& target) {
    // Text that cannot be parsed keeps the inset as it was, while a negative number is a valid
    // parse and gives 0.
    if (const std::optional<int32_t> value = ParseCoordinate32(text)) target = std::max(*value, 0);
}

// A name outside the list gives the default back.
template <vocab::ValueEnum E>
void ReadNamed(std::u16string_view text, E& target, E fallback) {
    // Differs from ReadEnum, which would keep the current target. Here an unlisted name overwrites
    // whatever the record held.
    const E value = vocab::FindValue<E>(text);
    target = value == E::unknown ? fallback : value;
}

// A lock is set only by text that parses as true. Anything unreadable gives false, the opposite of
// the body flags, where it counts as true.
bool IsLockValue(std::u16string_view text) { return ParseXsdBoolean(text).value_or(false); }

}  // namespace

void CShapeFrameReader::ReadBodyProperties(ooxml::CTextBodyProperties& body) {
    // A newly built record supplies the fallbacks for ReadNamed, so they follow the member
    // defaults of the type and need no second list here. It is not copied into body, so attributes
    // that are absent leave body's values alone.
    const ooxml::CTextBodyProperties defaults;
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::anchor: ReadNamed(value, body.anchor, defaults.anchor); break;
        case Attribute::horzOverflow: ReadNamed(value, body.horzOverflow, defaults.horzOverflow); break;
        case Attribute::vert: ReadNamed(value, body.vert, defaults.vert); break;
        case Attribute::vertOverflow: ReadNamed(value, body.vertOverflow, defaults.vertOverflow); break;
        case Attribute::wrap: ReadNamed(value, body.wrap, defaults.wrap); break;
        case Attribute::lIns: ReadInset(value, body.lIns); break;
        case Attribute::tIns: ReadInset(value, body.tIns); break;
        case Attribute::rIns: ReadInset(value, body.rIns); break;
        case Attribute::bIns: ReadInset(value, body.bIns); break;
        case Attribute::numCol: {
            const std::optional<int32_t> columns = ParseInt32(value);
            // A count outside 1 to 16, or one that is not a number, becomes 1. So numCol="3" gives
            // 3, while "0" and "20" both give 1.
            body.numCol = columns && *columns >= 1 && *columns <= MAX_TEXT_COLUMNS ? *columns : 1;
            break;
        }
        case Attribute::spcCol: AssignParsed(body.spcCol, ParsePositiveCoordinate32(value)); break;
        // Unlike numCol, an unreadable rotation or column spacing has no fallback and leaves the
        // field unchanged.
        case Attribute::rot: AssignParsed(body.rot, ParseInt32(value)); break;
        case Attribute::anchorCtr: body.anchorCtr = BooleanOr(value, true); break;
        case Attribute::compatLnSpc: body.compatLnSpc = BooleanOr(value, true); break;
        case Attribute::forceAA: body.forceAA = BooleanOr(value, true); break;
        case Attribute::fromWordArt: body.fromWordArt = BooleanOr(value, true); break;
        case Attribute::rtlCol: body.rtlCol = BooleanOr(value, true); break;
        case Attribute::spcFirstLastPara: body.spcFirstLastPara = BooleanOr(value, true); break;
        case Attribute::upright: body.upright = BooleanOr(value, true); break;
        default: break;
        }
    }
    m_body = &body;
    m_xml.PushHandler(xml::MakeHandler<&CShapeFrameReader::OnBodyPropertiesChild>(this));
}

// Records only which of the three autofit elements is present. If several occur, the last one
// stands; with none, the record keeps its value.
void CShapeFrameReader::OnBodyPropertiesChild() {
    const Element element = DrawingElement(m_xml);
    if (element == Element::noAutofit || element == Element::normAutofit || element == Element::spAutoFit) {
        m_body->autofit = element;
    }
}

void CShapeFrameReader::ReadConnectorLocks(ooxml::CConnectorLocking& locks) {
    while (NextOwnAttribute(m_xml)) {
        // The table maps an attribute name to the matching flag in the record. A null result means
        // the name is not a lock of this type, and the attribute is skipped.
        if (bool* lock = ooxml::FindLock<ooxml::CConnectorLocking>(locks, ooxml::CONNECTOR_LOCKS,
                                                                   m_xml.Attributes().AttributeName())) {
            *lock = IsLockValue(m_xml.AttributeValue());
        }
    }
}

void CShapeFrameReader::ReadShapeLocks(ooxml::CShapeLocking& locks) {
    while (NextOwnAttribute(m_xml)) {
        const Attribute name = m_xml.Attributes().AttributeName();
        // Shape locks are the connector locks plus noTextEdit, so that one is picked by hand and
        // the rest are looked up in the connector table. The explicit template argument makes the
        // search treat the record as connector locks.
        bool* lock = name == Attribute::noTextEdit
                         ? &locks.noTextEdit
                         : ooxml::FindLock<ooxml::CConnectorLocking>(locks, ooxml::CONNECTOR_LOCKS, name);
        if (lock != nullptr) *lock = IsLockValue(m_xml.AttributeValue());
    }
}

// Groups have a lock table of their own, so a new group lock belongs in GROUP_LOCKS and needs no
// change to this loop.
void CShapeFrameReader::ReadGroupLocks(ooxml::CGroupLocking& locks) {
    while (NextOwnAttribute(m_xml)) {
        if (bool* lock = ooxml::FindLock(locks, ooxml::GROUP_LOCKS, m_xml.Attributes().AttributeName())) {
            *lock = IsLockValue(m_xml.AttributeValue());
        }
    }
}

void CShapeFrameReader::ReadConnection(ooxml::CConnection& connection) {
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        // The optional result is stored directly, so an unreadable id or idx ends up empty and can
        // be told apart from a real 0.
        case Attribute::id: connection.id = ParseUInt32(m_xml.AttributeValue()); break;
        case Attribute::idx: connection.idx = ParseUInt32(m_xml.AttributeValue()); break;
        default: break;
        }
    }
}

}  // namespace flt::imp
