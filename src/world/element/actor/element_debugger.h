#pragma once
/// A developer aid on an element's node: its production timers and counters as text over the
/// element, drawn in every GUI pass while the component is enabled.
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace torv::design_data {
struct ConfElement;
}

namespace torv::world {

class ElementMainEntity;
class ElementInfo;

class ElementDebugger final : public Component {
public:
    static constexpr int kFontSize = 30;

    void SetMaster(const std::shared_ptr<ElementMainEntity>& master) { _master = master; }
    std::shared_ptr<ElementMainEntity> GetMaster() const { return _master.lock(); }

    void OnGUI() override;

    /// One line per production kind the row enables, each ended by a line break; timers and
    /// intervals in whole seconds.
    static std::string GetDebugString(const design_data::ConfElement& row, const ElementInfo& info);

private:
    std::weak_ptr<ElementMainEntity> _master;
};

}  // namespace torv::world
