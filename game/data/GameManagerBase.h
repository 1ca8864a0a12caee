#pragma once
// The generic core of the long-lived game manager: a persistent singleton that loads the
// player's record from the encrypted save file when it is created (or starts a fresh one
// when there is none or it cannot be read), keeps coins, gems and volumes in it, drives
// the audio mixer from the volumes, and writes the whole record after every change.
//
// A failing save never stops the operation that changed the value, nor the page that
// called it: the value in memory stays changed, the previous save file is still intact,
// the failure is logged, the player is told once per kind of trouble (SaveNotice), and
// the next change tries the file again.
//
// The player's progress is never lost to a file that cannot be read:
//   - a file that is there but unusable (damaged, written under another device
//     identifier, too large) is first moved aside to "save.unreadable" (then
//     "save.unreadable.1", ...; never replaced), the reason and both names are logged,
//     and only then a fresh record is started and saved;
//   - a read the system refuses (permissions, a directory in the file's place, an I/O
//     error, an unreadable device identifier) may well concern an intact file: the run
//     goes on with a fresh record that is never saved, an error says so, and the file
//     stays exactly as it is. The same holds when an unusable file cannot be moved aside.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/services/FileAccess.h"
#include "engine/services/SaveNotice.h"
#include "game/core/Singleton.h"
#include "game/data/EncryptedJsonSaver.h"
#include "game/data/GameDataStoreBase.h"

namespace hb {

template <typename TGameManager, typename TDataStore>
    requires std::derived_from<TDataStore, GameDataStoreBase> && std::default_initializable<TDataStore>
class GameManagerBase : public PersistentSingleton<TGameManager> {
public:
    static constexpr const char* k_SavedGameFile = "save";

    // Authored. The mixer whose exposed parameters carry the volumes; may be empty. A
    // parameter name that is absent skips its channel; an empty name is still used.
    Ref<AudioMixer> gameMixer;
    std::optional<std::string> masterVolumeParameter;
    std::optional<std::string> sfxVolumeParameter;
    std::optional<std::string> musicVolumeParameter;

    [[nodiscard]] virtual int32_t GetCurrency() const { return m_DataStore->currency; }
    virtual void AddCurrency(int32_t currency) {
        m_DataStore->currency = Saturated(int64_t{m_DataStore->currency} + currency);
        SaveData();
    }
    // No lower bound: callers compare the balance with the price first.
    virtual void SubCurrency(int32_t currency) {
        m_DataStore->currency = Saturated(int64_t{m_DataStore->currency} - currency);
        SaveData();
    }
    [[nodiscard]] virtual int32_t GetGems() const { return m_DataStore->gems; }
    virtual void AddGems(int32_t currency) {
        m_DataStore->gems = Saturated(int64_t{m_DataStore->gems} + currency);
        SaveData();
    }
    virtual void SubtractGems(int32_t currency) {
        m_DataStore->gems = Saturated(int64_t{m_DataStore->gems} - currency);
        SaveData();
    }
    virtual void GetVolumes(float& master, float& sfx, float& music) const {
        master = m_DataStore->masterVolume;
        sfx = m_DataStore->sfxVolume;
        music = m_DataStore->musicVolume;
    }
    // Applies the volumes to the mixer (clamped to 0..1); with `save`, stores them as
    // given and writes the file. Without a mixer nothing happens at all.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        AudioMixer* mixer = gameMixer.Get();
        if (!mixer) return;
        ApplyVolume(*mixer, masterVolumeParameter, master);
        ApplyVolume(*mixer, sfxVolumeParameter, sfx);
        ApplyVolume(*mixer, musicVolumeParameter, music);
        if (!save) return;
        m_DataStore->masterVolume = master;
        m_DataStore->sfxVolume = sfx;
        m_DataStore->musicVolume = music;
        SaveData();
    }

    // The saver in use; benchmarks switch its disk flush off.
    [[nodiscard]] JsonSaver<TDataStore>* DataSaver() const noexcept { return m_DataSaver.get(); }
    // True when the save file could not be read and is left alone for this run.
    [[nodiscard]] bool SavingBlocked() const noexcept { return m_SavingBlocked; }

    static constexpr const char* k_UnreadableSuffix = ".unreadable";

protected:
    void OnCreate() override {
        PersistentSingleton<TGameManager>::OnCreate();
        LoadData();
    }

    // The mixer matches the record from the first frame on, without rewriting the file.
    void OnStart() override {
        SetVolumes(m_DataStore->masterVolume, m_DataStore->sfxVolume, m_DataStore->musicVolume, false);
    }

    virtual void SaveData() {
        if (m_SavingBlocked) return;  // the file that could not be read is never written over
        try {
            m_DataSaver->Save(*m_DataStore);
        } catch (const std::exception& e) {
            Log::Error("[GAME] Cannot save the progress to '{}': {}", m_DataSaver->Filename(), e.what());
            SaveNotice::ReportFailure(e);
        }
    }

    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        m_SavingBlocked = false;
        const std::string& file = m_DataSaver->Filename();
        bool loaded = false;
        std::string reason;
        try {
            loaded = m_DataSaver->Load(m_DataStore);
        } catch (const IoError& e) {
            return PlayOnUnsaved(fmt::format("[GAME] The save file '{}' could not be read ({})", file, e.what()));
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
            reason = "unknown error";
        }
        if (reason.empty()) {
            if (loaded) return;
            m_DataStore = std::make_unique<TDataStore>();
            try {
                m_DataSaver->Save(*m_DataStore);
                return;
            } catch (...) {
                // As for an unreadable file: start afresh and save once more.
            }
        } else if (!KeptAside(file, reason)) {
            return;
        }
        Log::Info("Failed to load data, resetting");
        m_DataStore = std::make_unique<TDataStore>();
        SaveData();
    }

    // Linear slider value to mixer decibels: ln(89 v + 1) / ln(90) * 80 - 80, all in
    // 32-bit floats, so 0 is -80 dB and 1 is 0 dB.
    [[nodiscard]] static float LogarithmicDbTransform(float volume) {
        constexpr float k_LogOf90 = 4.4998097f;
        return std::log(89.0f * volume + 1.0f) / k_LogOf90 * 80.0f - 80.0f;
    }

    std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;
    std::unique_ptr<TDataStore> m_DataStore;

private:
    // Moves the unusable file aside before anything replaces it; false (and the run goes
    // on unsaved) when it cannot be moved.
    bool KeptAside(const std::string& file, const std::string& reason) {
        std::string aside;
        try {
            aside = files::MoveAside(file, k_UnreadableSuffix);
        } catch (const std::exception& e) {
            PlayOnUnsaved(fmt::format("[GAME] The save file '{}' could not be read ({}) nor moved aside ({})", file, reason,
                                      e.what()));
            return false;
        }
        Log::Warning("[GAME] The save file '{}' could not be read ({}); it is kept as '{}'", file, reason, aside);
        return true;
    }

    void PlayOnUnsaved(const std::string& problem) {
        Log::Error("{}; the file is left as it is and this run's progress is not saved", problem);
        m_DataStore = std::make_unique<TDataStore>();
        m_SavingBlocked = true;
        SaveNotice::Report(SaveProblem::KeptUnreadable);
    }

    bool m_SavingBlocked = false;

    // A balance stops at the ends of its 32-bit range rather than overflowing, which
    // would turn a rich player's coins into a debt.
    [[nodiscard]] static int32_t Saturated(int64_t balance) noexcept {
        return static_cast<int32_t>(std::clamp<int64_t>(balance, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    }

    static void ApplyVolume(AudioMixer& mixer, const std::optional<std::string>& parameter, float value) {
        if (parameter) mixer.SetFloat(*parameter, LogarithmicDbTransform(std::clamp(value, 0.0f, 1.0f)));
    }
};

}  // namespace hb
