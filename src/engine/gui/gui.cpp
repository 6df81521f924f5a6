#include "engine/gui/gui.h"

#include "engine/gui/gui_pass.h"

namespace torv::gui {

// TODO(engine): the controls, drawn with Dear ImGui; these neutral bodies draw nothing.
float Style::CalcHeight(std::string_view text, float width) const {
    return fontSize > 0 ? float(fontSize) : 16.f;
}
glm::vec2 Style::CalcSize(std::string_view text) const {
    return {text.size() * 8.f, CalcHeight(text, 0)};
}
Skin& GetSkin() {
    static Skin skin;
    return skin;
}
glm::vec2 ScreenSize() {
    return {720, 1280};
}
namespace {
float gScale = 1;
bool gEnabled = true;
}  // namespace
void SetScale(float scale) {
    gScale = scale;
}
float GetScale() {
    return gScale;
}
void SetDepth(int) {}
void SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool IsEnabled() {
    return gEnabled;
}
bool WantsPointer() {
    return false;
}
bool WantsKeyboard() {
    return false;
}
Rect Window(int id, Rect rect, const std::function<void(int)>& body, std::string_view, const Style*) {
    body(id);
    return rect;
}
void DragWindow(Rect) {}
void LabelAt(Rect, std::string_view, const Style*) {}
void RectOutlineAt(Rect, const Color&, float) {}
void LineAt(glm::vec2, glm::vec2, const Color&, float) {}
void BeginVertical(const Style*, Options) {}
void EndVertical() {}
void BeginHorizontal(const Style*, Options) {}
void EndHorizontal() {}
void Space(float) {}
void FlexibleSpace() {}
glm::vec2 BeginScrollView(glm::vec2 scroll, Options) {
    return scroll;
}
void EndScrollView() {}
void Label(std::string_view, const Style*, Options) {}
bool Button(std::string_view, const Style*, Options) {
    return false;
}
bool RepeatButton(std::string_view, const Style*, Options) {
    return false;
}
bool Toggle(bool value, std::string_view, const Style*, Options) {
    return value;
}
int Toolbar(int selected, std::span<const std::string>, const Style*, Options) {
    return selected;
}
int SelectionGrid(int selected, std::span<const std::string>, int, const Style*, Options) {
    return selected;
}
float HorizontalSlider(float value, float, float, Options) {
    return value;
}
std::string TextField(std::string_view text, const Style*, Options) {
    return std::string(text);
}
std::string TextArea(std::string_view text, const Style*, Options) {
    return std::string(text);
}
std::string GetClipboard() {
    return {};
}
void SetClipboard(std::string_view) {}

void GuiPass::Run(float, glm::vec2) {}
void GuiPass::Render(const Viewport&, glm::vec2) {}
void GuiPass::Shutdown() {}

}  // namespace torv::gui
