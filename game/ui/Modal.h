#pragma once
// A pop-up panel whose controls take input only while it is shown.
#include "engine/base/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace hb {

class Modal : public Component {
public:
    Ref<CanvasGroup> canvasGroup;

    virtual void CloseModal();
    virtual void Show();
    virtual void EnableInteractivity();
    virtual void DisableInteractivity();
    virtual void LazyLoad();
};

}  // namespace hb
