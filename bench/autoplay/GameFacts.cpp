/*
 * Answers two yes-or-no questions about a running game by searching its live components afresh on
 * each call. Nothing is kept between calls and nothing in the game is changed. The first true
 * condition ends a search.
 */
#include "bench/autoplay/GameFacts.h"

#include "engine/scene/Engine.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/level/LevelManager.h"
#include "game/levels/LevelManagerNew.h"
#include "game/levels/LevelPause.h"
#include "game/timeline/TimeDilation.h"
#include "game/ui/PauseMenu.h"

namespace hb::autoplay {

// One matching component of one kind is enough, so a game with none of these components counts as
// not held.
bool GameHeld(Engine& engine) {
    for (GameUI* hud : engine.FindComponents<GameUI>())
        if (hud->state() == HudState::Paused || hud->state() == HudState::GameOver) return true;
    for (LevelPause* pause : engine.FindComponents<LevelPause>())
        if (pause->IsPaused()) return true;
    for (PauseMenu* menu : engine.FindComponents<PauseMenu>())
        if (menu->IsOpen()) return true;
    for (LevelManager* level : engine.FindComponents<LevelManager>())
        if (level->isGameOver()) return true;
    for (LevelManagerNew* level : engine.FindComponents<LevelManagerNew>())
        if (level->isGameOver()) return true;
    return false;
}

// Both clip ends count: a clip from 2.0 to 3.0 covers a head at 3.0 but not at 3.01. Tracks of
// other types fail the cast and are skipped.
bool InSlowMotionClip(Engine& engine) {
    for (TimelineDirector* director : engine.FindComponents<TimelineDirector>()) {
        if (!director->IsPlaying()) continue;
        const double now = director->CurrentTime();
        for (const auto& track : director->tracks) {
            const auto* dilation = dynamic_cast<const TimeDilationTrack*>(track.Get());
            if (!dilation) continue;
            for (const auto& clip : dilation->clips)
                if (now >= clip.start && now <= clip.End()) return true;
        }
    }
    return false;
}

}  // namespace hb::autoplay
