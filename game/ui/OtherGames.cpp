/*
 * Copies the authored name and picture onto the tile once, at start, so later changes to those
 * fields do not show; the link is read at each click.
 */
#include "game/ui/OtherGames.h"

#include "engine/base/SceneObject.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/Links.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/LinkRule.h"

namespace hb {

HB_REGISTER(OtherGames) {
    type.Base<Component>();
    type.Field("GameName", &OtherGames::GameName);
    type.Field("GameUrlIOS", &OtherGames::GameUrlIOS);
    type.Field("GameUrlAndroid", &OtherGames::GameUrlAndroid);
    type.Field("GameSprite", &OtherGames::GameSprite);
    type.Method("OpenGameUrl", &OtherGames::OpenGameUrl);
    type.Check(+[](const OtherGames& tile, ContentCheckReport& report) {
        CheckLink("GameUrlAndroid", tile.GameUrlAndroid, report);
        // An empty iOS link is left unchecked, while the Android link goes to the check even when
        // empty, because it is the one a click opens.
        if (!tile.GameUrlIOS.empty()) CheckLink("GameUrlIOS", tile.GameUrlIOS, report);
    });
}

void OtherGames::OnStart() {
    // A child with no label beneath it is passed over, and the break leaves later labels with
    // their authored text.
    for (const auto& child : Owner().Children())
        if (auto* label = child->GetComponentInChildren<TextLabel>(true)) {
            label->text = GameName;
            break;
        }
    if (auto* image = GetComponent<Image>()) image->sprite = GameSprite;
}

void OtherGames::OpenGameUrl() { Links::Open(GameUrlAndroid); }

}  // namespace hb
