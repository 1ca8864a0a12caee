/*
 * Opens a file and writes the mixed voices to it, turning each frame's time into a whole number of
 * sound frames.
 */
#include "engine/audio/CaptureAudioDevice.h"

#include <cmath>

#include "engine/base/Log.h"

namespace hb {

bool CaptureAudioDevice::Open(VoiceBank&) {
    m_File = std::fopen(m_Path.c_str(), "wb");
    if (!m_File) Log::Warning("[AUDIO] Cannot write the sound capture {}", m_Path);
    return m_File != nullptr;
}

// Clearing the pointer makes a second call harmless, such as the destructor's after a failed
// write.
void CaptureAudioDevice::Close() {
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}

void CaptureAudioDevice::OnFrame(VoiceBank& voices, float unscaledDelta) {
    // A delta of 0.0101 s adds 445.41 frames: 445 are rendered and 0.41 stays owed.
    m_Owed += static_cast<double>(unscaledDelta) * k_SampleRate;
    const auto frames = static_cast<int>(std::floor(m_Owed));
    if (frames <= 0 || !m_File) return;
    m_Owed -= frames;
    m_Buffer.resize(2 * static_cast<size_t>(frames));
    voices.Render(m_Buffer.data(), frames, k_SampleRate);
    if (std::fwrite(m_Buffer.data(), sizeof(float), m_Buffer.size(), m_File) != m_Buffer.size()) {
        Log::Warning("[AUDIO] The sound capture {} could not be written; it stops here", m_Path);
        Close();
    }
}

}  // namespace hb
