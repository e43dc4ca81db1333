/*
 * Gives the floating shapes of a story new, gap-free z-orders. CollectShapes flattens the shape
 * trees, Classify turns the list into sortable entries and settles the wrap inside groups, and
 * CollectAnchoredObjects splits the entries into three sets that Number counts through separately.
 * Classify depends on the flattened order, in which a group's descendants follow it directly with
 * a greater depth.
 */
#include "import/drawing/placement/object_order.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace flt::imp {
namespace {

struct OrderEntry {
    CFIShape* shape = nullptr;
    uint32_t key = 0;  // the z-order read from the document, compared unsigned
    bool back = false;
    bool counted = false;  // behind the text, and the text flows round it
};

void AppendTree(CFIShape* root, std::vector<CFIShape*>& out) {
    std::vector<CFIShape*> pending{root};
    while (!pending.empty()) {
        CFIShape* shape = pending.back();
        pending.pop_back();
        // A dropped shape takes its whole subtree with it, since its children are never pushed.
        if (shape == nullptr || shape->state.dropped) continue;
        out.push_back(shape);
        // Pushed in reverse because the last one in is popped first: of children A and B, A and
        // its descendants come out before B.
        for (const auto& child : std::views::reverse(shape->children)) pending.push_back(child.get());
    }
}

// The entries of a group's descendants; the wrap the host gives them is set on the way.
void TakeGroup(CFIShape& group, std::span<CFIShape* const> descendants, std::vector<OrderEntry>& out) {
    // Read before the next step may change the group's wrap; the descendants are judged by the old
    // value.
    const bool noWrap = group.placement.wrap == HostWrap::none;
    const bool inlineGroup = IsInlineShape(group);
    if (noWrap && inlineGroup) group.placement.wrap = HostWrap::square;
    const bool descendantsUnwrapped = noWrap && !inlineGroup;
    for (CFIShape* shape : descendants) {
        const bool taken = !shape->IsGroupOrCanvas();
        // A nested group keeps its own wrap when the outer group is behind the text.
        if (noWrap && (taken || !group.state.behindText)) {
            shape->placement.wrap = descendantsUnwrapped ? HostWrap::none : HostWrap::square;
        }
        if (!taken) continue;
        // Descendants sort by the group's z-order and side of the text, not by their own.
        out.push_back(
            {shape, static_cast<uint32_t>(group.placement.zOrder), group.state.behindText, !descendantsUnwrapped});
    }
}

std::vector<OrderEntry> Classify(const std::vector<CFIShape*>& shapes) {
    std::vector<OrderEntry> entries;
    for (size_t i = 0; i < shapes.size(); ++i) {
        CFIShape& shape = *shapes[i];
        if (shape.IsGroupOrCanvas()) {
            // With depths 1, 2, 3, 2, 1 the first group takes the three shapes after it, and the
            // loop goes on at the fifth. Nested groups are thus handled by the outermost one.
            size_t end = i + 1;
            while (end < shapes.size() && shapes[end]->depth > shape.depth) ++end;
            TakeGroup(shape, std::span(shapes).subspan(i + 1, end - i - 1), entries);
            i = end - 1;
        } else if (shape.textContent.empty() || shape.state.floating) {
            // A shape with text content that does not float gets no entry and keeps its z-order.
            entries.push_back({&shape, static_cast<uint32_t>(shape.placement.zOrder), shape.state.behindText,
                               shape.placement.wrap != HostWrap::none});
        }
    }
    return entries;
}

void Number(std::vector<OrderEntry> entries, int32_t first) {
    // Stable, so shapes with equal keys, such as the members of one group, keep their document
    // order. A z-order of -1 compares as 4294967295 and sorts last.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const OrderEntry& a, const OrderEntry& b) { return a.key < b.key; });
    for (OrderEntry& entry : entries) entry.shape->placement.zOrder = first++;
}

}  // namespace

std::vector<CFIShape*> CollectShapes(const TextBlockList& blocks) {
    std::vector<CFIShape*> shapes;
    for (const auto& block : blocks) {
        if (!block) continue;
        for (const auto& anchored : block->Shapes()) AppendTree(dynamic_cast<CFIShape*>(anchored.get()), shapes);
    }
    return shapes;
}

std::vector<CFIShape*> CollectAnchoredObjects(const TextBlockList& blocks) {
    const std::vector<OrderEntry> entries = Classify(CollectShapes(blocks));
    std::vector<OrderEntry> counted;
    std::vector<OrderEntry> uncounted;
    std::vector<OrderEntry> front;
    for (const OrderEntry& entry : entries) {
        (!entry.back ? front : entry.counted ? counted : uncounted).push_back(entry);
    }
    const auto k = static_cast<int32_t>(counted.size());
    // With 2 counted, 3 uncounted and 2 front entries the numbers are 1 and 2, then -3 to -1, then
    // 3 and 4; 0 is never given.
    Number(counted, 1);
    Number(uncounted, -static_cast<int32_t>(uncounted.size()));
    Number(front, k + 1);
    std::vector<CFIShape*> numbered;
    numbered.reserve(entries.size());
    for (const OrderEntry& entry : entries) numbered.push_back(entry.shape);
    return numbered;
}

}  // namespace flt::imp
