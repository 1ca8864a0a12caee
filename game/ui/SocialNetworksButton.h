#pragma once
// A button of the follow-us page: its picture on its own image, its link opened on click.
#include <string>

#include "engine/base/Component.h"
#include "engine/ui/Sprite.h"

namespace hb {

class SocialNetworksButton : public Component {
public:
    std::string SocialMediaName;  // authored, not used
    std::string LinkOfTheSocialMedia;
    Ref<Sprite> SpriteOFSocialNetwork;

    void OnClickOpenSocialNetwork();

protected:
    void OnStart() override;
};

}  // namespace hb
