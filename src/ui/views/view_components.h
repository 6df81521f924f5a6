#pragma once
/// Registers the list, loop and page views for templates.

namespace torv::ui {

void RegisterViewComponents();

}  // namespace torv::ui
