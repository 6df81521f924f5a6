#pragma once
/// One tab of a tab row: its check mark shows while it is the selected one.
#include "engine/scene/node.h"

namespace torv::ui {

class UITab : public Component {
public:
    static void Describe(ComponentFields<UITab>& fields);
    void SetCheck(bool value);
    bool IsCheckOn() const { return _isCheckOn; }

private:
    Ref<Node> _check;
    bool _isCheckOn = false;
};

}  // namespace torv::ui
