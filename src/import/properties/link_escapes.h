// Percent escapes of link targets, decoded as far as the host's form of the target allows.
//
// A file path is handed to the system, so its escapes decode: bytes from 0x80 as UTF-8, or one
// unit per byte where they are not valid UTF-8. A URI other than a file stays a URI, so only
// escapes whose decoding cannot change what it addresses are decoded. %00 never decodes: the
// host's strings end at a NUL.
#pragma once

#include <string>

namespace flt::imp {

void DecodeFilePathEscapes(std::u16string& text);

// Keeps the escapes of reserved characters, of '%', of controls and of bytes from 0x80.
void DecodeUriEscapes(std::u16string& text);

}  // namespace flt::imp
