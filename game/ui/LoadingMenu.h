#pragma once
// The loading page: loads a scene in the background while its slider follows the
// progress. It serves the level map and the game-mode page. Besides the routine's look
// every 0.1 s (which logs), the slider takes every value the load reports, so on a slow
// machine it fills frame by frame as the scene's files are checked.
//
// A scene the build does not have yet (marked "notBuiltYet" in scenes.json) opens the
// menu's "Coming soon" dialog instead. A load that cannot start, or whose scene fails to build, closes the
// page again and leaves the menu as it was (the scene manager logs the error once). While a
// load runs, further requests are ignored.
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/ui/SimpleMainMenuPage.h"

namespace hb {

class LoadingMenu : public SimpleMainMenuPage {
public:
    Ref<Slider> loadingSlider;

    void Load(const std::string& levelName);
    [[nodiscard]] bool IsLoading() const noexcept { return progress != nullptr; }

    std::shared_ptr<SceneLoadOperation> progress;

    // Whether the content's build list marks the scene as named but not built yet.
    [[nodiscard]] static bool IsNotBuiltYet(const std::string& sceneName);

protected:
    void OnDestroy() override;

private:
    Routine Follow(std::shared_ptr<SceneLoadOperation> operation);
    void ShowProgress(float value);
};

}  // namespace hb
