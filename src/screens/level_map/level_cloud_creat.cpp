/*
 * Keeps a moving window of clouds around the visible part of the map, reusing cloud objects
 * through a pool. Init reads the canvas size, fills the pool and the starting bands, and only then
 * lets Update work. Each update finds the band on screen, counts down to the next wave from the
 * left, and fills the band that a scroll brings into the window. The clouds move themselves and
 * compare their own band with the generator's, returning to the pool once outside. Generator and
 * clouds must therefore agree on the canvas height and on the same band numbering.
 */
#include "screens/level_map/level_cloud_creat.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/random.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "screens/level_map/level_map_layout.h"

namespace torv::screens {

namespace {

/// Where in its band a cloud starts: fractions of the canvas height above the band's top.
constexpr float kLowerFrom = -0.9f, kLowerTo = -0.6f, kUpperFrom = -0.4f, kUpperTo = -0.1f;
// Narrower ranges than above: for a canvas 1000 high and band 1, a wave's clouds start at 200 to
// 300 and 700 to 800, against 100 to 400 and 600 to 900 for the others.
constexpr float kLeftLowerFrom = -0.8f, kLeftLowerTo = -0.7f, kLeftUpperFrom = -0.3f, kLeftUpperTo = -0.2f;
constexpr float kSpreadX = 0.5f;

}  // namespace

// --- Pool -------------------------------------------------------------------------------------------

void CloudPool::Init(std::vector<Ref<CloudMove>> templates, int cacheSize, const Ref<Node>& holder) {
    // Starts over: the waiting clouds and their count are dropped together, as the count must
    // equal the queue's length. Filling stops at the first clone that fails, so fewer than
    // `cacheSize` may wait.
    _cloudTemplates = std::move(templates);
    _queue.clear();
    _holder = holder;
    availableNum = 0;
    for (int i = 0; i < cacheSize; ++i) {
        Ref<CloudMove> cloud = CloneRandom();
        if (!cloud) break;
        cloud->GetNode().SetActive(false);
        _queue.push_back(cloud);
        ++availableNum;
    }
}

Ref<CloudMove> CloudPool::CloneRandom() {
    if (_cloudTemplates.empty()) return {};
    // Relies on the upper bound being left out, so that the index stays inside the list.
    const int index = Random::Range(0, static_cast<int>(_cloudTemplates.size()));
    const Ref<CloudMove>& source = _cloudTemplates[static_cast<std::size_t>(index)];
    if (!source) return {};
    Ref<Node> copy = source->GetNode().Clone(_holder);
    // A copy is switched on whatever state its template is in; Init switches the waiting ones off
    // again.
    copy->SetActive(true);
    CloudMove* move = copy->TryGet<CloudMove>();
    return move ? Ref<CloudMove>(move) : Ref<CloudMove>();
}

Ref<CloudMove> CloudPool::getCloud(const Ref<Canvas>& canvas, LevelCloudCreat& creat) {
    Ref<CloudMove> cloud;
    // Empty references in the queue are dropped and the search goes on. The count guards `front`,
    // which must not be called on an empty queue.
    while (availableNum >= 1 && !cloud) {
        cloud = _queue.front();
        _queue.pop_front();
        --availableNum;
    }
    if (cloud)
        cloud->GetNode().SetActive(true);
    else
        cloud = CloneRandom();
    // Reused clouds are initialised again too, so they take the generator's present canvas size.
    // The result is empty only when no cloud waits and cloning fails.
    if (cloud) cloud->Init(canvas, *this, creat);
    return cloud;
}

// Makes no check for duplicates: a cloud handed back twice would wait twice and could be given out
// for two places at once.
void CloudPool::Recycle(CloudMove& cloud) {
    cloud.GetNode().SetActive(false);
    _queue.emplace_back(&cloud);
    ++availableNum;
}

// --- Generator --------------------------------------------------------------------------------------

void LevelCloudCreat::Describe(ComponentFields<LevelCloudCreat>& f) {
    f.Field("templates", &LevelCloudCreat::templates).Field("cloudCreatRange", &LevelCloudCreat::cloudCreatRange);
}

// Each name is looked up first, so calling this again registers nothing twice.
void LevelCloudCreat::Register() {
    if (!ComponentTypes::Find("LevelCloudCreat")) ComponentTypes::Register<LevelCloudCreat>("LevelCloudCreat");
    if (!ComponentTypes::Find("CloudMove")) ComponentTypes::Register<CloudMove>("CloudMove");
}

void LevelCloudCreat::Init(Ref<Canvas> displayCanvas, Ref<RectTransform> parent) {
    _contentRect = std::move(parent);
    _displayCanvas = std::move(displayCanvas);
    if (_displayCanvas)
        if (const auto* rect = _displayCanvas->GetNode().TryGet<RectTransform>()) {
            // Must be known before the first clouds are made: their positions are multiples of it,
            // and each cloud copies it for its own checks.
            _canvasHeight = rect->GetSize().y;
            _canvasWidth = rect->GetSize().x;
        }
    CreatCloudOnStart();
    _init = true;
}

void LevelCloudCreat::CreatCloudOnStart() {
    std::vector<Ref<CloudMove>> found;
    if (templates)
        for (const auto& child : templates->Children())
            if (CloudMove* move = child->TryGet<CloudMove>()) found.emplace_back(move);
    // The templates are gathered before this call because the pool puts its clones under the same
    // holder, where they would otherwise be found as templates.
    cloudPool.Init(std::move(found), kCacheSize, templates);
    // From band 1 with a range of 2 this fills bands -1 to 3, two clouds each: ten in all, as many
    // as the pool holds ready.
    for (int k = _screenIndexAtCanvas - cloudCreatRange; k <= _screenIndexAtCanvas + cloudCreatRange; ++k)
        CreatCloudAtIndex(k);
}

void LevelCloudCreat::Update(float deltaTime) {
    if (!_init) return;
    // Comes first, since the band comparison below needs both the old and the new band.
    GetScreenPointToUi();
    CreatCloud(deltaTime);
    if (_screenIndexAtCanvas != _lastScreenIndexAtCanvas) CreatCloudNew();
}

void LevelCloudCreat::GetScreenPointToUi() {
    // Follows the screen's origin in the content's own space, so scrolling the content changes the
    // band.
    if (_contentRect) _contentRect->ScreenToLocal({0, 0}, _screenPointToUi);
    _lastScreenIndexAtCanvas = _screenIndexAtCanvas;
    _screenIndexAtCanvas = level_map::CloudBand(_screenPointToUi.y, _canvasHeight);
}

void LevelCloudCreat::CreatCloud(float deltaTime) {
    // The first wave waits 20 seconds, later ones 45. A wave comes on the update after the timer
    // has run out.
    if (_timer > 0) {
        _timer -= deltaTime;
        return;
    }
    CreatCloudOnNearbyScreen();
    _timer = kWaveSeconds;
}

void LevelCloudCreat::CreatCloudNew() {
    const int previous = _lastScreenIndexAtCanvas;
    // Fills the band just beyond the old window on the side scrolled to. With a range of 2, going
    // from band 1 to 2 fills band 4, and going from 1 to 0 fills band -2.
    if (_screenIndexAtCanvas < previous)
        CreatCloudAtIndex(previous - cloudCreatRange - 1);
    else
        CreatCloudAtIndex(previous + cloudCreatRange + 1);
}

void LevelCloudCreat::CreatCloudAtIndex(int k) {
    const float h = _canvasHeight, band = static_cast<float>(k) * h;
    // x first, then y, for each cloud.
    float x = Random::Range(-kSpreadX, kSpreadX) * _canvasWidth;
    CloudInstantiate({x, Random::Range(kLowerFrom, kLowerTo) * h + band});
    x = Random::Range(-kSpreadX, kSpreadX) * _canvasWidth;
    CloudInstantiate({x, Random::Range(kUpperFrom, kUpperTo) * h + band});
}

void LevelCloudCreat::CreatFromLeftCloudAtIndex(int k) {
    const float h = _canvasHeight, band = static_cast<float>(k) * h;
    // A full canvas width left of the origin, while other clouds start within half a width of it,
    // so a wave has to drift in.
    CloudInstantiate({-_canvasWidth, Random::Range(kLeftLowerFrom, kLeftLowerTo) * h + band});
    CloudInstantiate({-_canvasWidth, Random::Range(kLeftUpperFrom, kLeftUpperTo) * h + band});
}

void LevelCloudCreat::CreatCloudOnNearbyScreen() {
    for (int k = _screenIndexAtCanvas - cloudCreatRange; k <= _screenIndexAtCanvas + cloudCreatRange; ++k)
        CreatFromLeftCloudAtIndex(k);
}

void LevelCloudCreat::CloudInstantiate(glm::vec2 position) {
    Ref<CloudMove> cloud = cloudPool.getCloud(_displayCanvas, *this);
    if (!cloud || !_contentRect) return;
    Node& node = cloud->GetNode();
    // The parent is set before the position, which is meant in the content's space; a pooled cloud
    // may still hang under the template holder.
    node.SetParent(Ref<Node>(&_contentRect->GetNode()), false);
    node.SetLocalPosition(glm::vec3(position, 0));
    _startPos = position;
}

// --- One cloud --------------------------------------------------------------------------------------

void CloudMove::Describe(ComponentFields<CloudMove>& f) {
    f.Field("moveSpeed", &CloudMove::_moveSpeed);
}

void CloudMove::Init(const Ref<Canvas>&, CloudPool&, LevelCloudCreat& creat) {
    _levelCloudCreat = Ref<LevelCloudCreat>(&creat);
    _canvasHeight = creat.GetCanvasHeight();
    _canvasWidth = creat.GetCanvasWidth();
    _init = true;
}

void CloudMove::Update(float deltaTime) {
    if (!_init || !_levelCloudCreat) return;
    Node& node = GetNode();
    glm::vec3 p = node.GetWorldPosition();
    // The same step on both axes gives a diagonal drift. It is made in world space, while Check
    // reads the local position, whose units are those of the bands.
    p.x += _moveSpeed * deltaTime;
    p.y += _moveSpeed * deltaTime;
    p.z = 0;
    node.SetWorldPosition(p);
    Check();
}

void CloudMove::Check() {
    if (!_levelCloudCreat) return;
    const glm::vec3 local = GetNode().GetLocalPosition();
    _index = level_map::CloudBand(local.y, _canvasHeight);
    const int i = _levelCloudCreat->GetScreenIndex(), r = _levelCloudCreat->GetRange();
    // With the screen in band 1 and a range of 2, clouds stay in bands -1 to 3. Only the right
    // side is tested across, because waves start far out on the left.
    if (_index < i - r || _index > i + r || local.x > _canvasWidth) _levelCloudCreat->Recycle(*this);
}

}  // namespace torv::screens
