/*
 * Builds a floating picture shape and a three-character text block by hand, has WriteShapePictures
 * put the shape's record into the block, and reads that record back out of the block's bytes. The
 * checks thus see the header, the name and the picture's payload as a reader finds them. A second
 * test checks how wraps map to record codes, without a block.
 */
#include "import/drawing/placement/floating_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hostdoc/reader/reader_test_support.h"
#include "hostdoc/reader/text_block_view.h"
#include "support/host_block_builder.h"

namespace flt::imp {
namespace {

using test::Field;

const std::string PICTURE = "picture bytes";

std::shared_ptr<CFIShape> FloatingPicture() {
    auto shape = std::make_shared<CFIShape>();
    shape->object = std::make_shared<CFObj>();
    CFObj& record = *shape->object;
    record.kind = OBJECT_PICTURE;
    record.format = vocab::ContentType::imageGif;
    // The record borrows the bytes of the namespace-level string, which outlives the shape, so
    // nothing here has to free them.
    record.dataPointer = reinterpret_cast<const uint8_t*>(PICTURE.data());
    record.dataSize = static_cast<uint32_t>(PICTURE.size());
    record.lockedResize = true;
    shape->frame = SHAPE_RECT{100, 200, 1100, 700};
    shape->placement.wrapDistances = SHAPE_RECT{10, 20, 30, 40};
    shape->placement.absolutePosition = {500, 600};
    shape->placement.wrap = HostWrap::square;
    shape->placement.anchorFlags = OBJECT_ANCHOR_CENTER;
    shape->placement.zOrder = 4;
    shape->opacity = 0x8000;
    shape->nameIndex = 2;
    shape->placement.anchorPosition = 12;  // story position: the block starts after 10 characters
    return shape;
}

CFTXTB Block() {
    const test::Bytes bytes = test::CHostBlockBuilder::Paragraphs(u"abc").Build().bytes;
    CByteBuffer buffer;
    std::memcpy(buffer.Resize(static_cast<uint32_t>(bytes.size()), RESIZE_DISCARD), bytes.data(), bytes.size());
    // The block covers story positions 10 to 13, matching the three characters of its text.
    return CFTXTB(std::move(buffer), {}, 10, 13);
}

TEST(WriteShapePictures, FillsTheFloatingRecordFromTheShape) {
    CStringPool names;
    names.FindOrAdd(u"other");
    names.FindOrAdd(u"Picture 1");
    auto shape = FloatingPicture();
    CFTXTB block = Block();
    CObjectRecordWriter writer(nullptr, 96, 96);
    ASSERT_TRUE(WriteShapePictures(*shape, block, names, writer));

    CTextBlockView view;
    view.Parse({block.Bytes().Data(), block.Bytes().Size()}, 0, StringListLoad::load);
    EXPECT_EQ(view.Strings().At(1), u"Picture 1");
    CHostRecordWalk<HostObjectRecord> objects = view.LongObjects();
    HostObjectRecord object;
    ASSERT_TRUE(objects.Next(object));
    FH_LONG_OBJECT_HEADER header{};
    std::memcpy(&header, object.header.data(), sizeof(header));
    EXPECT_EQ(Field(header.kind), OBJECT_PICTURE);
    EXPECT_EQ(Field(header.wrap), HOST_WRAP_AROUND);
    // The story position becomes one within the block: 12 - 10 = 2.
    EXPECT_EQ(Field(header.anchor), 2);
    // The record's corner includes the wrap distances: 500 - 10 = 490 across and 600 - 20 = 580
    // down.
    EXPECT_EQ(Field(header.x), 490);
    EXPECT_EQ(Field(header.y), 580);
    EXPECT_EQ(Field(header.width), 1000);
    EXPECT_EQ(Field(header.height), 500);
    EXPECT_EQ(Field(header.scaleX), 100);
    EXPECT_EQ(Field(header.flags), OBJECT_ANCHOR_CENTER | OBJECT_LOCKED_SIZE);
    EXPECT_EQ(Field(header.wrapDistance[2]), 30);
    // The shape's index 2 counts from one and the record's from zero, so both lead to the second
    // name added.
    EXPECT_EQ(Field(header.name), 1);
    EXPECT_EQ(Field(header.zOrder), 4);
    // Opacity 0x8000 is half of 0x10000, which leaves half of 256 as transparency.
    EXPECT_EQ(Field(header.transparency), 128);
    ASSERT_EQ(object.payload.size(), 26 + PICTURE.size());
    EXPECT_EQ(std::string(object.payload.begin() + 26, object.payload.end()), PICTURE);
    EXPECT_EQ(shape->object->dataSize, 0u) << "the object record is reset";
    // The first call set dataSize to 0, so a repeated call adds no second record and returns
    // false.
    EXPECT_FALSE(WriteShapePictures(*shape, block, names, writer)) << "nothing left to write";
}

TEST(WriteShapePictures, WrapCodesOfTheLongRecord) {
    EXPECT_EQ(LongRecordWrap(HostWrap::topAndBottom), HOST_WRAP_TOP_BOTTOM);
    EXPECT_EQ(LongRecordWrap(HostWrap::none), HOST_WRAP_NONE);
    for (const HostWrap wrap : {HostWrap::square, HostWrap::tight, HostWrap::through}) {
        EXPECT_EQ(LongRecordWrap(wrap), HOST_WRAP_AROUND);
    }
}

}  // namespace
}  // namespace flt::imp
