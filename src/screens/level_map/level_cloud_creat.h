#pragma once
/// Clouds drifting over the level map. The map is cut into bands one canvas high; the generator
/// keeps clouds in the bands around the screen, fills a band when the screen scrolls into a new
/// one, sends a wave in from the left now and then, and takes back every cloud that drifts out.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/node.h"

namespace torv {
class Canvas;
class RectTransform;
}  // namespace torv

namespace torv::screens {

class CloudMove;
class LevelCloudCreat;

/// Inactive clouds waiting to be handed out, first in, first out.
class CloudPool {
public:
    void Init(std::vector<Ref<CloudMove>> templates, int cacheSize, const Ref<Node>& holder);
    /// The oldest waiting cloud, or a new clone when none waits; initialised for the generator.
    Ref<CloudMove> getCloud(const Ref<Canvas>& canvas, LevelCloudCreat& creat);
    void Recycle(CloudMove& cloud);
    int GetAvailableNum() const { return availableNum; }

private:
    Ref<CloudMove> CloneRandom();

    std::vector<Ref<CloudMove>> _cloudTemplates;
    std::deque<Ref<CloudMove>> _queue;
    Ref<Node> _holder;
    int availableNum = 0;
};

/// On the level map's "CloudLayer". `templates` holds the cloud templates as its children.
class LevelCloudCreat : public Component {
public:
    static constexpr float kFirstWaveSeconds = 20;
    static constexpr float kWaveSeconds = 45;
    static constexpr int kCacheSize = 10;

    static void Describe(ComponentFields<LevelCloudCreat>& f);
    static void Register();

    /// The cloud template holder, set in the layout.
    Ref<Node> templates;
    int cloudCreatRange = 2;

    void Init(Ref<Canvas> displayCanvas, Ref<RectTransform> parent);
    int GetScreenIndex() const { return _screenIndexAtCanvas; }
    int GetRange() const { return cloudCreatRange; }
    float GetCanvasWidth() const { return _canvasWidth; }
    float GetCanvasHeight() const { return _canvasHeight; }
    const CloudPool& GetPool() const { return cloudPool; }
    Ref<RectTransform> GetContent() const { return _contentRect; }
    /// Two clouds in band k, one in its lower part and one in its upper part.
    void CreatCloudAtIndex(int k);
    /// Two clouds entering band k from the left.
    void CreatFromLeftCloudAtIndex(int k);
    void CreatCloudOnNearbyScreen();
    void Recycle(CloudMove& cloud) { cloudPool.Recycle(cloud); }

    void Update(float deltaTime) override;

private:
    void CreatCloudOnStart();
    void GetScreenPointToUi();
    void CreatCloud(float deltaTime);
    void CreatCloudNew();
    void CloudInstantiate(glm::vec2 position);

    CloudPool cloudPool;
    Ref<Canvas> _displayCanvas;
    float _timer = kFirstWaveSeconds;
    glm::vec2 _screenPointToUi{0};
    Ref<RectTransform> _contentRect;
    float _canvasHeight = 0, _canvasWidth = 0;
    int _screenIndexAtCanvas = 1;
    glm::vec2 _startPos{0};
    int _lastScreenIndexAtCanvas = 1;
    bool _init = false;
};

/// One cloud: drifts up and to the right, and goes back to the pool once out of the window.
class CloudMove : public Component {
public:
    static void Describe(ComponentFields<CloudMove>& f);

    /// World units a second, along both axes.
    float _moveSpeed = 0.1f;

    void Init(const Ref<Canvas>& canvas, CloudPool& pool, LevelCloudCreat& creat);
    int GetIndex() const { return _index; }
    /// Checks the cloud against the generator's window now, handing it back when outside.
    void Check();

    void Update(float deltaTime) override;

private:
    Ref<LevelCloudCreat> _levelCloudCreat;
    float _canvasHeight = 0, _canvasWidth = 0;
    int _index = 0;
    bool _init = false;
};

}  // namespace torv::screens
