/*
 * Copies page values into the host's settings record, and makes and reads the title and property
 * blocks whose handles travel in it. Blocks for the host are built in CGlobalMem holders and
 * handed over with Detach. The host's own blocks are only borrowed, and their text is copied out
 * while the borrowing object lives.
 */
#include "hostdoc/document/host_settings.h"

#include <span>

#include "core/values/narrow.h"
#include "hostdoc/format/block_layout.h"

namespace flt {
namespace {

// The locked bytes of a block that is the host's: unlocked, never freed, when done.
class CBorrowedBlock {
public:
    explicit CBorrowedBlock(platform::GlobalHandle block) { m_holder.Attach(block, GlobalOwnership::borrowed); }
    // Empty for a null or freed handle.
    std::span<const uint8_t> Bytes() {
        const size_t size = m_holder.Size();
        // The bytes may be used only while this object lives, since its holder keeps the lock.
        if (size == 0) return {};
        return std::span(static_cast<const uint8_t*>(m_holder.GetPointer()), size);
    }

private:
    CGlobalMem m_holder;
};

}  // namespace

void MakePropertyStringBlock(CGlobalMem& holder, const PropertyStrings& strings) {
    // Six empty strings make 7 units, or 14 bytes, which is just the size that
    // ReadPropertyStringBlock passes over.
    uint64_t units = 1;  // the final terminator
    for (std::u16string_view text : strings) units += text.size() + 1;
    const size_t bytes = NarrowChecked<size_t>(units * sizeof(char16_t));
    auto* data = static_cast<uint8_t*>(holder.AllocateAndGetPointer(bytes));
    CHostWriter writer(std::span(data, bytes));
    // The final terminator is not written here; it is the block's zero fill.
    for (std::u16string_view text : strings) writer.WriteTerminatedText(text);
    holder.Unlock();
}

void WriteBackSettings(FH_HOST_SETTINGS& settings, uint32_t options, const CDocData& doc,
                       const PropertyStrings& properties) {
    const bool handBackTitle = (options & QV_OPT_TITLE_BLOCK) != 0;
    const bool handBackProperties = (options & QV_OPT_PROPERTY_BLOCK) != 0;
    CGlobalMem title;
    CGlobalMem propertyBlock;
    if (handBackTitle) doc.CopyTitleToHGlobal(title);
    if (handBackProperties) MakePropertyStringBlock(propertyBlock, properties);

    const FH_DOC_DATA& page = doc.Header();
    settings.page_width = page.pageWidth;
    settings.page_height = page.pageHeight;
    // The record's margins are unsigned and these fields signed, so 40000 becomes 32767.
    settings.margin_left = NarrowClamped<int16_t>(page.marginLeft);
    settings.margin_top = NarrowClamped<int16_t>(page.marginTop);
    settings.margin_right = NarrowClamped<int16_t>(page.marginRight);
    settings.margin_bottom = NarrowClamped<int16_t>(page.marginBottom);
    settings.page_color = page.pageColor;
    settings.reserved_36 = 0;
    if (handBackTitle) settings.title = title.Detach();
    if (handBackProperties) settings.properties = propertyBlock.Detach();
}

std::optional<std::u16string> ReadTitleBlock(platform::GlobalHandle block) {
    CBorrowedBlock borrowed(block);
    const std::span<const uint8_t> bytes = borrowed.Bytes();
    std::u16string title;
    // A block of 2 bytes counts as no title, while a bigger one that starts with a terminator
    // gives an empty title.
    if (bytes.size() <= MIN_TITLE_BLOCK_BYTES || !ReadTextField(bytes, title)) return std::nullopt;
    return title;
}

ReadPropertyStrings ReadPropertyStringBlock(platform::GlobalHandle block) {
    ReadPropertyStrings strings;
    CBorrowedBlock borrowed(block);
    const std::span<const uint8_t> bytes = borrowed.Bytes();
    if (bytes.size() <= MIN_PROPERTY_BLOCK_BYTES) return strings;
    CHostReader reader(bytes, err::ERR_BAD_HOST_DATA);
    for (std::optional<std::u16string>& text : strings) {
        // Looking for the terminator first keeps the read from raising. If the third string has
        // none, the first two are kept and the other four stay absent.
        if (!reader.FindTerminator()) break;
        text = reader.ReadTerminatedText();
    }
    return strings;
}

}  // namespace flt
