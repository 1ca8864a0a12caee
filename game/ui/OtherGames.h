#pragma once
// A tile that advertises another game: its name on the first label below it, its picture
// on its own image, and its store link opened on click (the Android link on every
// platform).
#include <string>

#include "engine/base/Component.h"
#include "engine/ui/Sprite.h"

namespace hb {

class OtherGames : public Component {
public:
    std::string GameName;
    std::string GameUrlIOS;  // authored, not used
    std::string GameUrlAndroid;
    Ref<Sprite> GameSprite;

    void OpenGameUrl();

protected:
    void OnStart() override;
};

}  // namespace hb
