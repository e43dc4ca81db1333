// Parses one DrawingML snippet with the drawing readers: the snippet's root element goes to the
// callback given, which begins the reader under test on it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "import/drawing/color/color_reader.h"
#include "import/drawing/drawing_test_support.h"
#include "import/drawing/reader/fill_reader.h"
#include "import/drawing/reader/line_reader.h"
#include "import/drawing/reader/shape_properties_reader.h"

namespace flt::imp::test {

inline constexpr std::string_view RELATIONSHIPS_URI =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

class CDrawingReaderFixture {
public:
    // `snippet` uses the prefix a (DrawingML main, in the namespace given) and r.
    void Parse(std::string_view snippet, const std::function<void()>& onRoot,
               std::string_view uri = flt::test::DRAWING_URI) {
        std::string xml(snippet);
        const size_t nameEnd = xml.find_first_of(" />", 1);
        xml.insert(nameEnd, " xmlns:a='" + std::string(uri) + "' xmlns:r='" + std::string(RELATIONSHIPS_URI) + "'");
        m_onRoot = onRoot;
        engine.PushChildHandler(xml::MakeHandler<&CDrawingReaderFixture::OnRoot>(this));
        engine.ParseXml(flt::test::AsBytes(xml));
    }

    ooxml::CSchemeColors scheme;
    xml::CSaxEngine engine;
    CColorReader colors{engine, scheme};
    CFillReader fills{engine, colors};
    CLineReader lines{engine, fills};
    CShapePropertiesReader shapeProperties{engine, fills, lines};

private:
    void OnRoot() { m_onRoot(); }

    std::function<void()> m_onRoot;
};

}  // namespace flt::imp::test
