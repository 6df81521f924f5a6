#pragma once
/// Taps on pictures that open an information popup: a tip at the tap, or the reward's details.
#include <utility>

#include "engine/scene/node.h"
#include "ui/core/screen_type.h"

namespace torv::ui {

class TipsHelper {
public:
    /// A tap on `target` opens tip screen T at the tap, with the canvas point of the tap before
    /// `params`. A second tap elsewhere moves the same tip there with its own content.
    template <class T>
    static void AddTips(const Ref<Node>& target, UIParams params = {}) {
        AddTips(target, ScreenTypeOf<T>(), std::move(params));
    }
    static void AddTips(const Ref<Node>& target, const ScreenType& type, UIParams params);
    static void RemoveTips(const Ref<Node>& target);
};

class ElementDetailHelper {
public:
    /// A tap on `target` plays the click and opens the details of the reward in `params`.
    static void AddClickEvent(const Ref<Node>& target, UIParams params);
    template <class T>
    static void AddClickEvent(const Ref<Node>& target, UIParams params) {
        AddClickEvent(target, ScreenTypeOf<T>(), std::move(params));
    }
    static void AddClickEvent(const Ref<Node>& target, const ScreenType& type, UIParams params);
    static void Remove(const Ref<Node>& target);
};

}  // namespace torv::ui
