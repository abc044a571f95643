#pragma once
// Turning the pictures of a promotion list into sprites, one download after the other.
//
// The conversions belong to the run, not to the menu scene that started them: they run on
// the promotion runner, an object kept across scene loads, so leaving the menu early does
// not leave the lists half converted. Panels they switch on at the end are held by Ref and
// skipped when their scene has gone.

#include "platform/behaviour.h"
#include "promo/promo_lists.h"

#include <functional>
#include <memory>
#include <string>

namespace gs {

// Runs the promotion routines that outlive menu scenes; one per world, made on first use.
struct PromoRunner : Behaviour {
    static PromoRunner& of(World& world);
    static void describe(Describe<PromoRunner>&) {}
};

namespace promo {

// How a downloaded picture becomes a sprite.
struct PictureStyle {
    // A new texture labelled ETC1 RGB 4 bpp, without mipmaps, into which the picture is
    // loaded; otherwise the texture the download delivers.
    bool etc1;
    SpritePivot pivot;
};
// The main feed's own conversions: sprites pivoted at the centre.
inline constexpr PictureStyle kFeedPictures{true, {0.5f, 0.5f}};
// The other loaders: sprites pivoted at the bottom-left corner.
inline constexpr PictureStyle kLoaderPictures{false, {0.0f, 0.0f}};

// One picture as a sprite over the whole picture at 100 pixels per unit. An address that is
// not usable is not fetched; it and a failed download both give the placeholder picture.
Routine fetchSprite(Application& app, std::string url, PictureStyle style,
                    std::shared_ptr<const Sprite>& out);

// Walks `addresses` from the first entry while the index is below the length of `bound`,
// appending one sprite per entry to `sprites`, then calls done. The lists are read afresh
// at every step (they are the holders of process-wide lists), so a parse that replaces them
// is followed; once `sprites` holds another list than at the start (a newer parse runs
// conversions of its own), the walk ends without done.
Routine convertPictures(Application& app, const TextList& addresses, const TextList& bound,
                        SpriteList& sprites, PictureStyle style, std::function<void()> done);

} // namespace promo
} // namespace gs
