#include "ui/core/ui_components.h"

#include "ui/effects/type_writer_effect.h"
#include "ui/layout/safe_area_adapter.h"

namespace torv::ui {

void RegisterUIComponents() {
    RegisterLayoutComponents();
    RegisterEffectComponents();
}

}  // namespace torv::ui
