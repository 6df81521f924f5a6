#pragma once
/// A two-page questionnaire: gender and age, then what the player likes to play. The answers
/// become analytics user properties, and submitting runs the camp's first start-up. No flow of
/// the game opens it and no template is packed for it: it is kept for a build that wants it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/dialog_ui.h"

namespace torv {
class Toggle;
class ToggleGroup;
}  // namespace torv

namespace torv::screens {

class QuestUI final : public ui::DialogUI {
public:
    /// The numeric text key of the first label; the others follow in the tree's order.
    static constexpr int kFirstTextKey = 403;
    /// Labels of this name keep their own text.
    static constexpr std::string_view kKeptLabelName = "Label";
    /// The toggles of the second page that count as answers.
    static constexpr std::string_view kAnswerToggleName = "Ans";

    QuestUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(28);
    }

    /// Every answer group has a chosen answer.
    bool IsAllAnswered() const;
    /// Per answer group, the place among its siblings of its first chosen toggle, or -1.
    std::vector<int> GetAnswers() const;
    /// One digit per answer toggle of the second page, in the tree's order: "1" for chosen.
    std::string GetAnswers3() const;
    void OnTurnToPageTwo();
    void OnSubmitBtn();

    const std::string& GetGender() const { return _gender; }
    const std::string& GetAge() const { return _age; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    std::vector<Ref<ToggleGroup>> _toggleGroups;
    std::vector<Ref<Toggle>> _toggle;
    std::string _gender;
    std::string _age;
    int _ans1 = 0;
    int _ans2 = 0;
    std::array<std::string_view, 4> _genderText{"male", "female", "other", "secret"};
    std::array<std::string_view, 8> _ageText{"under18", "18~24", "25~34",   "35~44",
                                             "45~54",   "55~64", "above65", "secret"};
};

}  // namespace torv::screens
