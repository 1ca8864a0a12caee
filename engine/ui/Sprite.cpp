/*
 * Registers the sprite's shape names and drawing settings so that content can describe a picture
 * as data. The strings are the keys and shape names that content spells out, so renaming one
 * breaks assets that use it. No drawing happens here, and values are not range-checked.
 */
#include "engine/ui/Sprite.h"

#include "engine/content/TypeRegistry.h"

namespace hb {

HB_REGISTER(Sprite) {
    // A new SpriteShape needs an entry here as well as in the enum, or content has no name for it.
    RegisterEnum<SpriteShape>({{"Box", SpriteShape::Box},
                               {"RoundedBox", SpriteShape::RoundedBox},
                               {"Circle", SpriteShape::Circle},
                               {"Triangle", SpriteShape::Triangle},
                               {"Star", SpriteShape::Star},
                               {"Heart", SpriteShape::Heart},
                               {"Diamond", SpriteShape::Diamond},
                               {"Arrow", SpriteShape::Arrow},
                               {"Lock", SpriteShape::Lock},
                               {"Coin", SpriteShape::Coin},
                               {"Gem", SpriteShape::Gem},
                               {"Gear", SpriteShape::Gear},
                               {"Check", SpriteShape::Check},
                               {"Cross", SpriteShape::Cross}});
    type.Base<DataAsset>();
    type.Field("shape", &Sprite::shape);
    type.Field("color", &Sprite::color);
    type.Field("cornerRadius", &Sprite::cornerRadius);
    type.Field("points", &Sprite::points);
    type.Field("innerRatio", &Sprite::innerRatio);
    type.Field("rotation", &Sprite::rotation);
    type.Field("outlineWidth", &Sprite::outlineWidth);
    type.Field("outlineColor", &Sprite::outlineColor);
    type.Field("padding", &Sprite::padding);
}

}  // namespace hb
