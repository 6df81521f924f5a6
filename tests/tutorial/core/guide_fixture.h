#pragma once
/// A started player and guide engine over a small guide table, with groups of fake steps in place
/// of the catalogue, and a journal in which the steps, the bus and analytics write what happened,
/// in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/input/input_manager.h"
#include "design_data/tables/activity_tables.h"
#include "engine/bridge/native_bridge.h"
#include "player/player_fixture.h"
#include "save/records/guide_records.h"
#include "sdk/statistics/statistics_service.h"
#include "tutorial/core/guide_define.h"
#include "tutorial/core/guide_group.h"
#include "tutorial/core/guide_manager.h"
#include "world/records/records_archive.h"

namespace torv::tutorial::test {

using Journal = std::vector<std::string>;

/// What a fake step does when it starts.
enum class Ends { Waits, Finishes, Aborts };

/// A step that writes its hooks into the journal, and holds an input block and a bus handler from
/// its start until it finishes or is cleared, as a real kind does.
class FakeStep final : public GuideStep, public Object {
public:
    FakeStep(int guideId, Journal& journal, Ends ends = Ends::Waits)
        : GuideStep(guideId), _journal(journal), _ends(ends) {}

    bool HoldsInput() const { return _blocked; }
    bool Listens() const { return _listening; }
    int heardMasks = 0;

protected:
    void OnStart() override {
        Write("start");
        Take();
        if (_ends == Ends::Finishes) Finish();
        if (_ends == Ends::Aborts) Abort();
    }
    void OnFinish() override {
        Write("finish");
        Release();
    }
    void OnClear() override {
        Write("clear");
        Release();
    }

private:
    void Write(std::string_view what) { _journal.push_back(std::string(what) + " " + std::to_string(GuideId)); }
    void Take() {
        core::InputManager::DisableAll(this);
        core::EventManager::Register(this, &FakeStep::OnClickMask);
        _blocked = _listening = true;
    }
    void Release() {
        if (_blocked) core::InputManager::EnableAll(this);
        if (_listening) core::EventManager::UnRegister(this, &FakeStep::OnClickMask);
        _blocked = _listening = false;
    }
    void OnClickMask(const core::ClickMaskEvent&) { ++heardMasks; }

    Journal& _journal;
    Ends _ends;
    bool _blocked = false, _listening = false;
};

/// Writes the tutorial's events and its analytics reports into the journal.
struct GuideEar final : Object {
    Journal& journal;
    explicit GuideEar(Journal& j) : journal(j) {
        core::EventManager::Register(this, &GuideEar::OnStart);
        core::EventManager::Register(this, &GuideEar::OnEnd);
        core::EventManager::Register(this, &GuideEar::OnGroup);
        NativeBridge::Register(std::string(sdk::kStatisticsClass), "track", [this](std::span<const BridgeValue> args) {
            const auto* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            const auto* json = args.size() < 2 ? nullptr : std::get_if<std::string>(&args[1]);
            if (name && *name == "guide_complete" && json) journal.push_back("complete " + *json);
            return BridgeValue{};
        });
    }
    ~GuideEar() override {
        core::EventManager::UnRegister(this, &GuideEar::OnStart);
        core::EventManager::UnRegister(this, &GuideEar::OnEnd);
        core::EventManager::UnRegister(this, &GuideEar::OnGroup);
        NativeBridge::Clear();
    }
    void OnStart(const core::GuideStepStartEvent& e) { journal.push_back("begin " + std::to_string(e.GuideID)); }
    void OnEnd(const core::GuideStepEndEvent& e) { journal.push_back("end " + std::to_string(e.GuideID)); }
    void OnGroup(const core::GuideGroupFinishEvent& e) { journal.push_back("group " + std::to_string(e.GroupID)); }
};

inline design_data::ConfGuide GuideRow(int id, int restore = 0) {
    design_data::ConfGuide row;
    row.ID = id;
    row.GroupId = id / 100;
    row.StepId = id % 100;
    row.RestoreGuide = restore;
    return row;
}

class GuideTest : public ::torv::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GuideDefine::Reset();
        GuideManager::Startup();
    }
    void TearDown() override {
        GuideManager::Shutdown();
        core::InputManager::Reset();
        PlayerTest::TearDown();
    }

    /// A group of fake steps with the catalogue's guide ids, put in the catalogue's place.
    GuideGroup& AddGroup(int groupId, std::vector<Ends> steps) {
        std::vector<std::unique_ptr<GuideStep>> built;
        for (std::size_t i = 0; i < steps.size(); ++i)
            built.push_back(std::make_unique<FakeStep>(groupId * 100 + static_cast<int>(i), journal, steps[i]));
        auto& slot = GuideDefine::Storage()[groupId];
        slot = std::make_unique<GuideGroup>(groupId, std::move(built));
        return *slot;
    }
    FakeStep& Step(int guideId) {
        return *static_cast<FakeStep*>(GuideDefine::FindGuideGroup(guideId / 100)->GetStep(guideId % 100));
    }
    save::GuideInfo& Record() { return player::PlayerManager::GetGuideInfo(); }

    Journal journal;
    GuideEar ear{journal};
};

}  // namespace torv::tutorial::test
