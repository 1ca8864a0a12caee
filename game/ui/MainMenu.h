#pragma once
// The page stack of a menu: the current page on top, the pages it was opened from beneath.
// Opening a page hides the current one and pushes the new one; going back pops it and
// shows the page below again.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Ref.h"
#include "game/ui/IMainMenuPage.h"

namespace hb {

class MainMenu : public Component {
public:
    // Returns to the previous page and plays the back sound. With only the current page on
    // the stack there is nothing to return to: logged, and the page stays.
    virtual void Back();
    // Returns to `backPage`, dropping every page opened after it. No sound.
    virtual void Back(IMainMenuPage* backPage);

    [[nodiscard]] IMainMenuPage* CurrentPage() const noexcept { return m_CurrentPage.Get(); }
    [[nodiscard]] int StackDepth() const noexcept { return static_cast<int>(m_PageStack.size()); }

protected:
    virtual void ChangePage(IMainMenuPage* newPage);
    void SafeBack(IMainMenuPage* backPage) { ChangePage(backPage); }

    Ref<IMainMenuPage> m_CurrentPage;
    std::vector<Ref<IMainMenuPage>> m_PageStack;

private:
    IMainMenuPage* Pop();
    void HideCurrent();
};

}  // namespace hb
