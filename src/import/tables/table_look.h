// The bits of a table's look (w:tblLook) and of a conditional format (w:cnfStyle), and their
// readers: the whole-value form of Transitional, else the on/off attributes.
#pragma once

#include <cstdint>

#include "core/xml/reader/attribute_cursor.h"

namespace flt::imp {

// Bits of a table's look, as its hexadecimal val writes them.
inline constexpr uint32_t TABLE_LOOK_FIRST_ROW = 0x0020;
inline constexpr uint32_t TABLE_LOOK_LAST_ROW = 0x0040;
inline constexpr uint32_t TABLE_LOOK_FIRST_COLUMN = 0x0080;
inline constexpr uint32_t TABLE_LOOK_LAST_COLUMN = 0x0100;
inline constexpr uint32_t TABLE_LOOK_NO_H_BAND = 0x0200;
inline constexpr uint32_t TABLE_LOOK_NO_V_BAND = 0x0400;

// Bits of a conditional format, as its twelve binary digits write them, the first digit the
// highest bit.
inline constexpr uint32_t CNF_LAST_ROW_FIRST_COLUMN = 0x001;
inline constexpr uint32_t CNF_LAST_ROW_LAST_COLUMN = 0x002;
inline constexpr uint32_t CNF_FIRST_ROW_FIRST_COLUMN = 0x004;
inline constexpr uint32_t CNF_FIRST_ROW_LAST_COLUMN = 0x008;
inline constexpr uint32_t CNF_EVEN_H_BAND = 0x010;
inline constexpr uint32_t CNF_ODD_H_BAND = 0x020;
inline constexpr uint32_t CNF_EVEN_V_BAND = 0x040;
inline constexpr uint32_t CNF_ODD_V_BAND = 0x080;
inline constexpr uint32_t CNF_LAST_COLUMN = 0x100;
inline constexpr uint32_t CNF_FIRST_COLUMN = 0x200;
inline constexpr uint32_t CNF_LAST_ROW = 0x400;
inline constexpr uint32_t CNF_FIRST_ROW = 0x800;

// The readers take the element's attributes from the cursor's position on.

// The look of a table (w:tblLook): its val, else its on/off attributes.
uint32_t ReadTblLook(xml::CAttributeCursor& attributes);
// The conditional format of a paragraph, row or cell (w:cnfStyle): its val, else its on/off
// attributes.
uint32_t ReadCnfStyle(xml::CAttributeCursor& attributes);

}  // namespace flt::imp
