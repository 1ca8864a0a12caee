#pragma once
// Tells the player that progress cannot be saved, and why, in one plain line at the top of
// whatever scene is showing (menu, stable, level). The writers of the player's progress
// (the save file, the preference store) report here when a write fails or cannot be made;
// the failure itself is logged where it happens, and play goes on.
//
// Each kind of trouble is told once per run: a disk that stays full does not repeat itself
// at every save, while a new kind replaces the line on show. The notice lets every press
// through to the game under it and goes after k_ShowSeconds of real time (a paused game
// does not keep it up). It is built with the engine's UI components as the object
// "SaveNotice" (its line "SaveNotice/Panel/Text"), kept across scene changes.
#include <exception>
#include <string>

namespace hb {

enum class SaveProblem {
    DiskFull,        // no space (or quota) left
    ReadOnly,        // the file system is mounted read-only
    NotAllowed,      // the data directory or the file may not be written
    KeptUnreadable,  // a file of saved progress could not be read and is left alone
    WriteFailed,     // any other failure of a write
};

class SaveNotice {
public:
    static constexpr float k_ShowSeconds = 8;
    static constexpr const char* k_ObjectName = "SaveNotice";

    // Shows the notice of `problem` unless it was shown before in this engine's run.
    // Outside any engine (tools) nothing is shown.
    static void Report(SaveProblem problem);
    // Report of the kind of trouble behind an exception that a write threw.
    static void ReportFailure(const std::exception& error) { Report(ProblemOf(error)); }

    [[nodiscard]] static SaveProblem ProblemOf(const std::exception& error) noexcept;
    // The line the player reads.
    [[nodiscard]] static std::string Text(SaveProblem problem);
};

}  // namespace hb
