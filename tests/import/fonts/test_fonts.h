// A font list for tests: a font system without faces, so that nothing depends on the fonts of
// the machine, and the default face in entry 0, as after reading a package's font table.
#pragma once

#include "import/fonts/fake_font_system.h"
#include "import/fonts/font_list.h"

namespace flt::imp::test {

struct CTestFonts {
    CTestFonts() { list.AddDefaultFont(); }

    CFakeFontSystem system;
    CFontList list{system};
};

}  // namespace flt::imp::test
