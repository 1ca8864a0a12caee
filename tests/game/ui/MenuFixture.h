#pragma once
// The game's real menu scenes with scripted input, the real save file and the real
// preference file (in the test's own data directory): a person's clicks and keys, one
// frame at a time.
#include <string>

#include "engine/content/Content.h"
#include "engine/services/Application.h"
#include "engine/services/Links.h"
#include "game/data/GameManager.h"
#include "game/ui/TowerDefenseMainMenu.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {

class MenuFixture : public UiFixture {
protected:
    MenuFixture() {
        InstallContent(engine, HB_SOURCE_DIR "/content");
        Application::ResetQuitRequest();
        Links::SetMode(LinkMode::Log);
    }
    ~MenuFixture() override { Application::ResetQuitRequest(); }

    // Loads the scene as a fresh start would find it (the kept objects of an earlier visit
    // stay, as they do in the game).
    void Open(const std::string& scene = "MainMenu") {
        engine.Scenes().LoadSceneImmediately(scene);
        menu = engine.FindComponent<TowerDefenseMainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // The next start of the game: every object goes, the files stay.
    void Restart(const std::string& scene = "MainMenu") {
        engine.Scenes().UnloadAll();
        Open(scene);
    }
    GameManager& Manager() { return *GameManager::instance(); }

    // Clicks the shown widget on the next frame and lets `frames` frames pass. As a person
    // does, it first waits (a second at most) for the widget's page to finish opening.
    void Click(const std::string& widget, int frames = 3) {
        ui->Refresh();  // a page shown since the last frame
        for (int i = 0; i < 50 && IsStillOpening(widget); ++i) Step();
        Script("[{\"frame\": " + std::to_string(script->FrameNumber() + 1) + ", \"click\": \"" + widget + "\"}]");
        Step(frames);
    }
    void Key(const std::string& key, int frames = 2) {
        Script("[{\"frame\": " + std::to_string(script->FrameNumber() + 1) + ", \"key\": \"" + key + "\"}]");
        Step(frames);
    }
    [[nodiscard]] bool IsStillOpening(const std::string& widget) const {
        const std::optional<Rect> rect = ui->FindWidgetRect(widget);
        return rect && ui->IsOpeningAt(rect->Center());
    }
    [[nodiscard]] bool Shows(const Ref<SimpleMainMenuPage>& page) const { return page && page->IsShown(); }
    [[nodiscard]] bool IsCurrent(IMainMenuPage* page) const { return menu->CurrentPage() == page; }
    [[nodiscard]] std::string DialogTitle() const { return menu->ModelWindow->TitleText->text; }
    [[nodiscard]] std::string DialogBody() const { return menu->ModelWindow->BodyText->text; }

    TowerDefenseMainMenu* menu = nullptr;
};

}  // namespace hb::test
