#pragma once
/// The production rules of elements: what a tap, a collect and the auto timer yield.
namespace torv::world {

class ElementMainEntity;

// TODO(world): the production rules; the board needs only what is declared here.
class ElementProduceHandler {
public:
    static bool CanClickProduce(const ElementMainEntity& element) { return false; }
    static bool CanCollectProduce(const ElementMainEntity& element) { return false; }
};

}  // namespace torv::world
