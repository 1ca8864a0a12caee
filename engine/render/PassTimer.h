#pragma once
// GPU time of the drawing's passes (shadow maps, the scene, the UI), measured with GL timer
// queries for the frame-rate benchmark. Off unless enabled: reading a query's result waits
// for the GPU, which a normal frame must not do.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"

namespace hb::render {

enum class DrawPass { Shadow, Scene, Ui };
inline constexpr int k_DrawPassCount = 3;

class PassTimer {
public:
    PassTimer() = default;
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    void Enable(bool enabled) noexcept { m_Enabled = enabled; }
    [[nodiscard]] bool Enabled() const noexcept { return m_Enabled; }

    // Brackets one stretch of a pass; a pass may run several times a frame (a camera each).
    // Stretches must not nest.
    void Begin(DrawPass pass);
    void End();
    // Waits for this frame's queries and adds them to the totals.
    void CollectFrame();

    // Nanoseconds spent in each pass over every collected frame.
    [[nodiscard]] const std::array<uint64_t, k_DrawPassCount>& Totals() const noexcept { return m_Totals; }
    [[nodiscard]] long Frames() const noexcept { return m_Frames; }

private:
    struct Pending {
        DrawPass pass;
        GLuint query;
    };
    bool m_Enabled = false;
    bool m_Open = false;
    std::vector<GLuint> m_Free;
    std::vector<Pending> m_Pending;
    std::array<uint64_t, k_DrawPassCount> m_Totals{};
    long m_Frames = 0;
};

// Ends the stretch it began when it goes out of scope.
class PassScope {
public:
    PassScope(PassTimer* timer, DrawPass pass) : m_Timer(timer && timer->Enabled() ? timer : nullptr) {
        if (m_Timer) m_Timer->Begin(pass);
    }
    ~PassScope() {
        if (m_Timer) m_Timer->End();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    PassTimer* m_Timer;
};

}  // namespace hb::render
