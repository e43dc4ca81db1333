// What our compound-file writer stores the system's storage reads, and the reverse: under
// Windows these compare our format with the system's own.
#include <gtest/gtest.h>

#include "core/metafile/metafile.h"
#include "platform/common/compound_file.h"
#include "platform/common/ole_presentation.h"
#include "platform/ole.h"
#include "support/compound_builder.h"

namespace flt::platform {
namespace {

std::vector<uint8_t> Storage() {
    // The name is split after the control character because a hex escape takes in every hex digit
    // that follows, and the C of CompObj is one.
    return test::BuildCompoundFile({{u"\x0001"
                                     u"CompObj",
                                     test::CompObjStream("Sheet", "Qv.Sheet.8")},
                                    {u"Workbook", std::vector<uint8_t>(3000, 0x17)}})
        .bytes;
}

// The picture is made for 300 x 200, while 5080 x 2540 is the size stored beside it. The tests
// call this again for the expected bytes, so it must give the same result each time.
OlePreview Framed() {
    const FramedPlaceholderBytes wmf = MakeFramedPlaceholderWmf(300, 200);
    return OlePreview{std::vector<uint8_t>(wmf.begin(), wmf.end()), 5080, 2540};
}

TEST(OleInterop, TheServiceReadsWhatOurWriterStored) {
    std::optional<CCompoundFile> file = CCompoundFile::Read(Storage());
    ASSERT_TRUE(file);
    // Our side builds the presentation stream and the whole file here; from the written bytes on,
    // only the service reads.
    file->SetRootStream(PRESENTATION_STREAM, PresentationStream(Framed()));
    const std::optional<std::vector<uint8_t>> bytes = file->Write();
    ASSERT_TRUE(bytes);
    const std::optional<OlePreview> preview = LoadOlePreview(*bytes);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->metafile, Framed().metafile);
    EXPECT_EQ(preview->width, 5080);
    EXPECT_EQ(preview->height, 2540);
    // The class name comes from the CompObj stream, which must outlive being read and written by
    // our code.
    EXPECT_EQ(OleClassName(*bytes), u"Qv.Sheet.8");
}

TEST(OleInterop, OurReaderReadsWhatTheServiceStored) {
    const std::optional<std::vector<uint8_t>> cached = CacheOlePreview(Storage(), Framed());
    ASSERT_TRUE(cached);
    const std::optional<CCompoundFile> file = CCompoundFile::Read(*cached);
    ASSERT_TRUE(file);
    const CompoundEntry* workbook = file->FindRootStream(u"Workbook");
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(workbook->data, std::vector<uint8_t>(3000, 0x17)) << "the object's own stream unchanged";
    const CompoundEntry* stream = file->FindRootStream(PRESENTATION_STREAM);
    ASSERT_NE(stream, nullptr);
    // PreviewOfStream takes the bare stream, so this checks the layout inside it apart from the
    // file around it.
    const std::optional<OlePreview> preview = PreviewOfStream(stream->data);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->metafile, Framed().metafile);
    EXPECT_EQ(preview->width, 5080);
}

}  // namespace
}  // namespace flt::platform
