/*
 * Builds batches from a mixed list of eight draw items and checks the grouping, the batch order
 * and the layout of the instance array. Each item sits at its own x, so an instance can be traced
 * back to its item. The same output object is then filled a second time.
 */
#include "render/batching.h"

#include <gtest/gtest.h>

namespace gs::render {
namespace {

DrawItem item(Shape s, Rgba c, float x, TextureId t = {}) {
    return {s, translation({x, 0, 0}), c, t};
}

TEST(RenderBatching, ItemsSharingShapeColourAndTextureShareOneBatch) {
    // An alpha of 0.5 makes glass translucent: it is the first item in the list, yet its batch is
    // expected last.
    const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1}, glass{1, 1, 1, 0.5f};
    std::vector<DrawItem> items = {
        item(Shape::Box, glass, 0),  item(Shape::Box, red, 1),
        item(Shape::Sphere, red, 2), item(Shape::Box, red, 3),
        item(Shape::Box, blue, 4),   item(Shape::Box, red, 5, TextureId{7}),
        item(Shape::Box, glass, 6),  item(Shape::Sphere, red, 7),
    };
    Batches out;
    buildBatches(items, out);
    struct Want {
        Shape shape;
        Rgba colour;
        TextureId texture;
        std::vector<float> xs; // world x of the instances, in item order
    };
    // Opaque batches in order of first appearance, the translucent one last.
    const std::vector<Want> want = {
        {Shape::Box, red, {}, {1, 3}},   {Shape::Sphere, red, {}, {2, 7}},
        {Shape::Box, blue, {}, {4}},     {Shape::Box, red, TextureId{7}, {5}},
        {Shape::Box, glass, {}, {0, 6}},
    };
    ASSERT_EQ(out.batches.size(), want.size());
    ASSERT_EQ(out.instances.size(), items.size());
    std::size_t next = 0;
    for (std::size_t b = 0; b < want.size(); ++b) {
        SCOPED_TRACE(b);
        const Batch& got = out.batches[b];
        EXPECT_EQ(got.shape, want[b].shape);
        EXPECT_EQ(got.colour, want[b].colour);
        EXPECT_EQ(got.texture, want[b].texture);
        // Batches lie back to back in the instance array: counts 2, 2, 1, 1, 2 give firsts 0, 2,
        // 4, 5, 6.
        EXPECT_EQ(got.first, next);
        ASSERT_EQ(got.count, want[b].xs.size());
        for (std::size_t i = 0; i < got.count; ++i) {
            // Element 12 of the matrix holds the x translation set by item().
            EXPECT_EQ(out.instances[got.first + i].world[12], want[b].xs[i]);
        }
        next += got.count;
    }
    // Storage is reused: a second build over fewer items leaves nothing stale behind.
    buildBatches({item(Shape::Plane, blue, 9)}, out);
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.instances.size(), 1u);
}

} // namespace
} // namespace gs::render
