/*
 * Checks the label cache with real fonts and a texture store that keeps its pictures in memory.
 * The tests ask for labels, then compare the cache's own counts with the textures left in the
 * store and the pixels in them. Each cache is local to its test while the fonts and the store
 * belong to the fixture, so both outlive the cache that refers to them.
 */
#include "render/label_cache.h"

#include <gtest/gtest.h>
#include <map>

namespace gs::render {
namespace {

// Keeps textures as pictures in memory so tests can look at what was uploaded where.
class MemoryTextures final : public TextureStore {
public:
    // Ids count up from 1 and are not reused, so the id of a destroyed texture finds nothing
    // instead of a newer picture.
    TextureId createTexture(const Image& image) override {
        TextureId id{next_++};
        textures_[id.value] = image;
        return id;
    }
    // Copies the picture pixel by pixel with its top left corner at x, y. An unknown id changes
    // nothing and returns false.
    bool updateTexture(TextureId id, int x, int y, const Image& image) override {
        auto it = textures_.find(id.value);
        if (it == textures_.end()) return false;
        ++updates;
        for (int row = 0; row < image.height; ++row) {
            for (int col = 0; col < image.width; ++col) {
                it->second.set(x + col, y + row, image.at(col, row));
            }
        }
        return true;
    }
    void destroyTexture(TextureId id) override { textures_.erase(id.value); }
    // Null for a texture that was destroyed or never made. The pointer is good until that texture
    // is destroyed.
    const Image* texture(TextureId id) const {
        auto it = textures_.find(id.value);
        return it == textures_.end() ? nullptr : &it->second;
    }
    std::size_t live() const { return textures_.size(); }
    int updates = 0;

private:
    std::map<std::uint32_t, Image> textures_;
    std::uint32_t next_ = 1;
};

class LabelCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts_ = FontChain::open(defaultFontFiles(), error);
        ASSERT_TRUE(fonts_) << error;
    }
    std::unique_ptr<FontChain> fonts_;
    MemoryTextures textures_;
};

TEST_F(LabelCacheTest, ALabelIsRenderedOnceAndItsRegionHoldsItsInk) {
    LabelCache cache(*fonts_, textures_, {256, 4});
    const Pixel white{255, 255, 255, 255}, red{255, 0, 0, 255};
    Label a = cache.get("Score: 100", 20, white);
    for (int frame = 0; frame < 5; ++frame) {
        Label again = cache.get("Score: 100", 20, white);
        EXPECT_EQ(again.texture, a.texture);
        EXPECT_EQ(again.u0, a.u0);
        EXPECT_EQ(again.v0, a.v0);
    }
    // Six requests for the same text, size and colour count as one rendering.
    EXPECT_EQ(cache.renderedCount(), 1u);
    // Size and colour are part of the key.
    Label bigger = cache.get("Score: 100", 30, white);
    Label redder = cache.get("Score: 100", 20, red);
    EXPECT_EQ(cache.renderedCount(), 3u);
    EXPECT_GT(bigger.width, a.width);
    // The three share one page without overlapping.
    EXPECT_EQ(bigger.texture, a.texture);
    EXPECT_EQ(redder.texture, a.texture);
    // The comparisons are strict, so labels that only share an edge do not overlap. The answer
    // means something only for labels on the same page, which the checks above establish.
    auto overlaps = [](const Label& p, const Label& q) {
        return p.u0 < q.u1 && q.u0 < p.u1 && p.v0 < q.v1 && q.v0 < p.v1;
    };
    EXPECT_FALSE(overlaps(a, bigger));
    EXPECT_FALSE(overlaps(a, redder));
    EXPECT_FALSE(overlaps(bigger, redder));
    // The red label's region of the page is red ink.
    const Image* page = textures_.texture(redder.texture);
    ASSERT_NE(page, nullptr);
    // Texture coordinates are fractions of the page: on a page 256 wide, a u0 of 0.25 is column
    // 64.
    int x0 = static_cast<int>(redder.u0 * page->width);
    int y0 = static_cast<int>(redder.v0 * page->height);
    int inked = 0;
    for (int y = 0; y < redder.height; ++y) {
        for (int x = 0; x < redder.width; ++x) {
            Pixel p = page->at(x0 + x, y0 + y);
            // Looks only at nearly opaque pixels, leaving out the soft edges of the letters.
            if (p.a > 200) {
                ++inked;
                EXPECT_EQ(p.r, 255);
                EXPECT_EQ(p.g, 0);
            }
        }
    }
    // Without this, a blank region would pass because the colour checks never ran.
    EXPECT_GT(inked, 20);
    UiRect r = LabelCache::rectFor(redder, 10, 20);
    EXPECT_EQ(r.rect, (PixelRect{10, 20, static_cast<float>(redder.width),
                                 static_cast<float>(redder.height)}));
    EXPECT_EQ(r.texture, redder.texture);
}

TEST_F(LabelCacheTest, FullPagesStartOverAndHugeLabelsGetTheirOwnTexture) {
    LabelCache cache(*fonts_, textures_, {128, 2});
    const Pixel white{255, 255, 255, 255};
    // Fill two small pages, then one more label starts the cache over.
    int n = 0;
    // Each label has a new number in its text, so none is answered from the cache. The limit
    // inside stops the test if the second page never comes.
    while (cache.pageCount() < 2 || cache.size() < 40) {
        cache.get("Label number " + std::to_string(n++), 16, white);
        ASSERT_LT(n, 1000);
    }
    ASSERT_LE(cache.pageCount(), 2);
    std::size_t before = cache.size();
    // Stops as soon as the number of labels drops, the sign that the cache has started over. If it
    // never drops, the check after the loop fails.
    for (int i = 0; i < 200 && cache.size() >= before; ++i) {
        cache.get("More text " + std::to_string(i), 16, white);
    }
    EXPECT_LT(cache.size(), before);
    EXPECT_LE(cache.pageCount(), 2);
    // Starting over must not leave the old pages behind in the store.
    EXPECT_LE(textures_.live(), 2u);
    // Too big for a page: a texture of its own, freed with the cache.
    Label huge = cache.get("A label far wider than a page", 48, white);
    // The label reaches the right edge of its texture, and the width check below confirms that
    // nothing else shares it.
    EXPECT_EQ(huge.u1, 1);
    const Image* own = textures_.texture(huge.texture);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->width, huge.width);
    cache.clear();
    EXPECT_EQ(textures_.live(), 0u);
    // Empty text is a label with nothing to draw.
    EXPECT_FALSE(cache.get("", 16, white).texture);
}

} // namespace
} // namespace gs::render
