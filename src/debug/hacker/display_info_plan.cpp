#include "debug/hacker/display_info_plan.h"

#include <algorithm>

#include "core/host/torv_manager.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"

namespace torv::debug::hacker {

namespace {
constexpr std::string_view kElementLayerPath = "GameMap/Element Layer";
const Color kOutlineColor{1, 0, 0, 1};

Node* ElementLayerNode() {
    Ref<Node> found = Node::FindAnywhere(kElementLayerPath);
    return found ? found.Get() : nullptr;
}
}  // namespace

DisplayInfoPlan::~DisplayInfoPlan() = default;

void DisplayInfoPlan::Show(const std::string& title, const std::string& text, int fontSize) {
    auto& plan = core::TorvManager::Attach<DisplayInfoPlan>();
    plan.planTitle = title;
    plan.SetTitle(title);
    plan.info = text;
    if (fontSize != kDefaultFontSize) plan.SetFontSize(fontSize);
}

void DisplayInfoPlan::OnCreate() {
    InputBlockingWindow::OnCreate();
    SetTitle(planTitle);
}

void DisplayInfoPlan::InitStyle() {
    BasePanelWindow::InitStyle();
    if (_textAreaMade) return;
    _textAreaMade = true;
    _textAreaStyle = gui::GetSkin().textArea;
    _textAreaStyle.fontSize = _fontSize;
    const float needed = _textAreaStyle.CalcHeight(info, gui::ScreenSize().x);
    const float window = _normalRect.height - kTitleBarHeight - _btnStyle.fixedHeight;
    _textAreaStyle.fixedHeight = std::max(needed, window);
}

void DisplayInfoPlan::OnDraw() {
    if (CloseButton()) {
        core::TorvManager::Detach<DisplayInfoPlan>();
        return;
    }
    _scrollPos = gui::BeginScrollView(_scrollPos);
    gui::TextArea(info, &_textAreaStyle);  // shown for reading and copying; edits are not kept
    gui::EndScrollView();
}

void DrawColliderOutline::Draw() {
    Node* layer = ElementLayerNode();
    if (!layer) {
        Log::Error("未找到ElementLayer");
        return;
    }
    for (const auto& child : layer->Children())
        if (child) ToDrawLine(*child);
}

void DrawColliderOutline::DontDraw() {
    Node* layer = ElementLayerNode();
    if (!layer) return;
    for (const auto& child : layer->Children())
        if (LineRenderer* line = child ? child->TryGet<LineRenderer>() : nullptr) line->SetPoints({});
}

void DrawColliderOutline::ToDrawLine(Node& node) {
    const Collider2D* collider = node.TryGet<Collider2D>();
    if (!collider) return;
    ToDrawLine(_GetOrCreateLineRender(node), *collider);
}

void DrawColliderOutline::ToDrawLine(LineRenderer& line, const Collider2D& collider) {
    line.SetColor(kOutlineColor);
    line.SetWidth(kWidth);
    line.SetLoop(true);
    line.SetSortingOrder(kSortingOrder);
    std::vector<glm::vec2> points;
    const glm::vec2 offset = collider.GetOffset();
    if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        for (glm::vec2 p : polygon->GetPoints()) points.push_back(offset + p);
    } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        const glm::vec2 half = box->GetSize() * 0.5f;
        points = {offset + glm::vec2(-half.x, -half.y), offset + glm::vec2(half.x, -half.y),
                  offset + glm::vec2(half.x, half.y), offset + glm::vec2(-half.x, half.y)};
    }
    line.SetPoints(points);
}

LineRenderer& DrawColliderOutline::_GetOrCreateLineRender(Node& node) {
    if (LineRenderer* line = node.TryGet<LineRenderer>()) return *line;
    return *node.Add<LineRenderer>();
}

}  // namespace torv::debug::hacker
