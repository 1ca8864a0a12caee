#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <chrono>

#include "engine/base/Log.h"

namespace hb {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float) * 2);
    if (self->m_Voices) self->m_Voices->Render(out, frames, self->m_Rate);
    else SDL_memset(stream, 0, static_cast<size_t>(length));
}

bool SdlAudioDevice::StartSubsystem() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    m_OwnsSubsystem = true;
    return true;
}

void SdlAudioDevice::StopSubsystem() {
    if (m_OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_OwnsSubsystem = false;
}

bool SdlAudioDevice::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = k_SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = k_BufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The format and channel count are fixed (SDL converts when the card differs); the
    // rate may change, and the mixer steps through clips at whatever rate was granted.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_Device == 0) return false;
    m_Rate = have.freq > 0 ? have.freq : k_SampleRate;
    return true;
}

bool SdlAudioDevice::Open(VoiceBank& voices) {
    m_Voices = &voices;
    m_Opening = std::async(std::launch::async, [this] { return OpenNow(); });
    return true;
}

bool SdlAudioDevice::Playing() {
    if (m_Opening.valid() && m_Opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        m_Playing = m_Opening.get();
    return m_Playing;
}

void SdlAudioDevice::OnFrame(VoiceBank& voices, float unscaledDelta) {
    if (!Playing()) voices.Advance(unscaledDelta);
}

bool SdlAudioDevice::OpenNow() {
    bool open = StartSubsystem() && OpenDevice();
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!open && m_OwnsSubsystem && !(driver && SDL_strcmp(driver, "dummy") == 0)) {
        // A machine without a sound card: the dummy driver keeps the device code running
        // at the real rate. The driver is chosen when the subsystem starts, through SDL's
        // own variable.
        Log::Info("[AUDIO] No sound card ({}); using the dummy audio driver", SDL_GetError());
        StopSubsystem();
        // A hint, not the environment: other threads read the environment meanwhile.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open = StartSubsystem() && OpenDevice();
    }
    if (!open) {
        Log::Warning("[AUDIO] Could not open an audio device: {}; playing silently", SDL_GetError());
        StopSubsystem();
        return false;
    }
    Log::Info("[AUDIO] Audio device open: driver {}, {} Hz", DriverName(), m_Rate);
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (m_Opening.valid()) m_Opening.wait();
    if (m_Device != 0) {
        SDL_CloseAudioDevice(m_Device);  // waits for a running callback to return
        m_Device = 0;
    }
    m_Voices = nullptr;
    StopSubsystem();
}

const char* SdlAudioDevice::DriverName() const noexcept {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace hb
