/*
 * Moves between menu pages while keeping m_CurrentPage and the top of m_PageStack the same page.
 * Each move hides the current page, changes the stack, then shows the new one. Both Back methods
 * pop their target too and push it again once it is shown.
 */
#include "game/ui/MainMenu.h"

#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "game/ui/SoundManager.h"

namespace hb {

HB_REGISTER(MainMenu) {
    type.Base<Component>();
}

void MainMenu::HideCurrent() {
    if (IMainMenuPage* current = m_CurrentPage.Get()) current->Hide();
}

// The stack must not be empty. The result is null if the page has been destroyed.
IMainMenuPage* MainMenu::Pop() {
    IMainMenuPage* top = m_PageStack.back().Get();
    m_PageStack.pop_back();
    return top;
}

void MainMenu::ChangePage(IMainMenuPage* newPage) {
    if (!newPage) {
        Log::Warning("[UI] '{}': there is no page to open; the menu stays as it is", Owner().name);
        return;
    }
    HideCurrent();
    m_CurrentPage = newPage;
    newPage->Show();
    m_PageStack.emplace_back(newPage);
}

// From A, B, C this hides C, pops C and B, shows B and pushes it back, leaving A, B.
void MainMenu::Back() {
    if (m_PageStack.empty()) return;
    if (m_PageStack.size() == 1) {
        Log::Warning("[UI] '{}': there is no earlier page to go back to", Owner().name);
        return;
    }
    HideCurrent();
    Pop();
    // Pages destroyed since they were opened are passed over.
    IMainMenuPage* previous = nullptr;
    while (!previous && !m_PageStack.empty()) previous = Pop();
    m_CurrentPage = previous;
    if (previous) {
        previous->Show();
        m_PageStack.emplace_back(previous);
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->BackBtn, false, true, 1.0f);
}

void MainMenu::Back(IMainMenuPage* backPage) {
    if (!backPage) {
        Log::Warning("[UI] '{}': there is no page to go back to; the menu stays as it is", Owner().name);
        return;
    }
    // From A, B, C, going back to A pops all three and leaves only A. A page that is not on the
    // stack empties it and becomes its only entry.
    while (!m_PageStack.empty())
        if (Pop() == backPage) break;
    // Must run before m_CurrentPage changes, or it would hide the page being returned to.
    HideCurrent();
    m_CurrentPage = backPage;
    backPage->Show();
    m_PageStack.emplace_back(backPage);
}

}  // namespace hb
