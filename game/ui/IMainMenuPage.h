#pragma once
// A page of the main menu: something the page stack can show and hide.
namespace hb {

class IMainMenuPage {
public:
    virtual ~IMainMenuPage() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace hb
