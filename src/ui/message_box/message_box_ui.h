#pragma once
/// The one dialog behind every question and notice of the game, filled from a descriptor.
#include <memory>
#include <string_view>

#include "ui/core/dialog_ui.h"
#include "ui/message_box/message_box.h"

namespace torv::ui {

class MessageBoxUI final : public DialogUI {
public:
    MessageBoxUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(30);
    }

    /// Through the popup queue when it was opened through it, else directly.
    void Close();
    void OnBtnConfirmClick();
    void OnBtnCancelClick();
    void OnBtnCloseClick();
    /// The description's picture at its sprite's own size.
    void SetImageNativeSize();

    const MessageBoxDescriptor* GetDescriptor() const { return _boxDescriptor.get(); }
    bool IsInQueue() const { return _inQueue; }

protected:
    /// (descriptor, opened through the queue).
    void OnOpen(const UIParams& paramsList) override;

private:
    void Fill();
    void FillButton(std::string_view path, const MessageButtonItem& item, void (MessageBoxUI::*handler)());
    void Answer(MessageBoxButton button);

    std::shared_ptr<const MessageBoxDescriptor> _boxDescriptor;
    bool _inQueue = false;
};

}  // namespace torv::ui
