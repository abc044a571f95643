/*
 * Sorts a frame's draw items into instanced batches in two passes. The first pass finds or creates
 * the batch of each item and counts its members; the second writes the item's matrices into that
 * batch's slice of one shared instance array. In between, the batches are reordered with opaque
 * ones ahead, so a rank table is kept to translate first-pass batch indices into final ones.
 */
#include "render/batching.h"

#include <algorithm>

namespace gs::render {
namespace {

bool sameMaterial(const DrawItem& item, const Batch& batch) {
    // A mesh decides alone and the item's shape is then ignored; without one, the batch must have
    // no mesh either and the shapes must agree.
    bool sameMesh = item.mesh ? item.mesh == batch.mesh : !batch.mesh && item.shape == batch.shape;
    return sameMesh && item.texture == batch.texture && item.colour == batch.colour;
}

} // namespace

void buildBatches(const std::vector<DrawItem>& items, Batches& out) {
    out.batches.clear();
    out.instances.clear();
    // Batch index of every item; a frame has few distinct materials, so a linear search over
    // the batches found so far is cheaper than hashing floats.
    std::vector<std::size_t> batchOf(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        auto found = std::find_if(out.batches.begin(), out.batches.end(),
                                  [&](const Batch& b) { return sameMaterial(item, b); });
        if (found == out.batches.end()) {
            out.batches.push_back(
                {item.shape, item.mesh, item.translucent, item.colour, item.texture, 0, 0});
            found = out.batches.end() - 1;
        }
        ++found->count;
        batchOf[i] = static_cast<std::size_t>(found - out.batches.begin());
    }
    // Opaque first, translucent after; stable keeps first-appearance order within each.
    std::vector<std::size_t> order(out.batches.size());
    for (std::size_t b = 0; b < order.size(); ++b)
        order[b] = b;
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t b) { return !out.batches[b].blended(); });
    std::vector<std::size_t> rank(order.size());
    std::vector<Batch> sorted;
    sorted.reserve(order.size());
    std::size_t offset = 0;
    for (std::size_t r = 0; r < order.size(); ++r) {
        rank[order[r]] = r;
        Batch b = out.batches[order[r]];
        // Running sum of counts: batches of 3, 2 and 4 items start at 0, 3 and 5.
        b.first = offset;
        offset += b.count;
        sorted.push_back(b);
    }
    out.batches = std::move(sorted);
    out.instances.resize(items.size());
    std::vector<std::size_t> next(out.batches.size());
    for (std::size_t b = 0; b < out.batches.size(); ++b)
        next[b] = out.batches[b].first;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // First-pass batch, then its sorted position, then that batch's next free slot; the
        // increment keeps list order within a batch.
        InstanceData& inst = out.instances[next[rank[batchOf[i]]]++];
        inst.world = items[i].world.m;
        inst.normal = normalMatrix(items[i].world);
    }
}

} // namespace gs::render
